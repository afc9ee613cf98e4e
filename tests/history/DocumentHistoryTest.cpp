/*
 * Checks that undo and redo bring a subtitle document back exactly, in its editor text, its
 * records and its flags. The history tests run commands on an engine fixture: a command changes
 * editor and store, then the history is told through record, or through noteTyping and takeTyping
 * for typed text, and snapshots taken before and after are compared. That order matters, because a
 * change the history never hears of makes it give up its steps. The remaining tests need no
 * engine: they send texts and records through the packed form and the two kinds of delta and
 * expect the same values back.
 */
#include "history/DocumentHistory.h"
#include "history/PackedText.h"
#include "history/RecordDelta.h"
#include "history/TextDelta.h"

#include "commands/VerificationCycle.h"
#include "support/EngineFixture.h"
#include "texttools/RemoveComments.h"
#include "timing/MultiplyShift.h"

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::test::EngineFixture;

namespace {

// What a state of the document is for the user and for the next command.
struct Shown {
    QString text;
    QList<qint32> starts;
    QList<qint32> ends;
    QStringList texts;
    TimingBase base;
    bool verified;
    bool changed;
    qint32 changeCount;

    static Shown of(const EngineFixture &f)
    {
        Shown shown{f.editor.text(), {}, {}, {}, f.store.Base, f.store.Verified, f.store.isChanged(), f.store.ChangeCount};
        // Records count from 1 in the store but from 0 in these lists, so RecordStart[1] is
        // compared with starts[0].
        for (int i = 1; i <= f.store.RecordCount; ++i) {
            shown.starts.append(f.store.RecordStart[i]);
            shown.ends.append(f.store.RecordEnd[i]);
            shown.texts.append(f.store.RecordText[i]);
        }
        return shown;
    }
    // Every field takes part, so an undo that restores the text but leaves a wrong flag or change
    // count fails too.
    bool operator==(const Shown &) const = default;
};

// GoogleTest finds this by its name and prints a readable state when a comparison fails, instead
// of raw bytes.
void PrintTo(const Shown &shown, std::ostream *out)
{
    *out << shown.text.toStdString() << " verified " << shown.verified << " changed " << shown.changed << " count "
         << shown.changeCount << " records " << shown.starts.size();
}

// Three records, the first with a bracketed note, so that removing comments has something to
// change.
const QString Opened = QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\nOne [a note]\r\n\r\n"
                                      "2\r\n00:00:03,000 --> 00:00:04,000\r\nTwo\r\n\r\n"
                                      "3\r\n00:00:05,000 --> 00:00:06,000\r\nThree\r\n");

struct HistoryTest : ::testing::Test {
    EngineFixture f;
    // Declared after the fixture because it is built from the fixture's engine; members are built
    // in this order and destroyed in reverse.
    DocumentHistory history{f.engine};

    void SetUp() override
    {
        f.store.DocumentLoaded = true;
        f.store.JustLoaded = true;
        f.store.Kind = SubtitleKind::SubRip;
        f.store.Base = TimingBase::Times;
        f.editor.setText(Opened);
        ASSERT_TRUE(TextInLines(f.engine));
        f.store.JustLoaded = false;
        f.store.ChangeCount = 0;
        f.store.TextEdited = false;
        // Comes last, so that the history starts from the parsed records with the change count and
        // the edit flag already cleared.
        history.restart();
    }
    // As the window reports a key press that changed the text.
    void type(const QString &from, const QString &to)
    {
        // Replaces every occurrence of from, so a test passes a word that stands in the text once.
        QString text = f.editor.text();
        text.replace(from, to);
        f.editor.setText(text);
        f.store.TextEdited = true;
        f.store.Verified = false;
        history.noteTyping();
    }
    void verify()
    {
        history.takeTyping(TextKey::TypingStep);
        TextInLines(f.engine);
        history.record(TextKey::B1);
    }
};

} // namespace

// Undo and redo walk every state the commands left, with the records and
// facts that belong to each, so that the next command acts on what is shown.
TEST_F(HistoryTest, UndoAndRedoGiveBackEveryStateWithItsRecords)
{
    // There is one more state than there are names: names[i - 1] leads from states[i - 1] to
    // states[i]. In the end states 0 to 4 are opened, shifted, typed, verified and comments
    // removed.
    QList<Shown> states{Shown::of(f)};
    QList<TextKey> names;
    const auto step = [&](TextKey name, const std::function<void()> &change) {
        change();
        states.append(Shown::of(f));
        names.append(name);
    };
    step(TextKey::ShiftStep, [&] {
        Increase(f.engine, 2000);
        history.record(TextKey::ShiftStep);
    });
    step(TextKey::TypingStep, [&] { type(QStringLiteral("Two"), QStringLiteral("Deux")); });
    // Verifying after typing makes two steps: what was typed, and what the
    // verification wrote.
    history.takeTyping(TextKey::TypingStep);
    // The typed state was noted before takeTyping made a step of it; it is noted again here so
    // that the undo below is compared with the document as the step left it.
    states.last() = Shown::of(f);
    step(TextKey::B1, [&] {
        TextInLines(f.engine);
        history.record(TextKey::B1);
    });
    step(TextKey::B13, [&] {
        RemoveComments(f.engine, RemoveCommentsSettings{});
        history.record(TextKey::B13);
    });
    ASSERT_EQ(history.stepCount(), 4);
    // Without a real difference here, undoing the last step would prove nothing about the records.
    ASSERT_NE(states[3].texts, states[4].texts) << "removing the comment changed the records";

    for (int i = names.size(); i > 0; --i) {
        SCOPED_TRACE(f.texts.text(names[i - 1]).toStdString());
        EXPECT_EQ(history.undoName(), names[i - 1]);
        ASSERT_TRUE(history.undo());
        EXPECT_EQ(Shown::of(f), states[i - 1]);
    }
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(Shown::of(f).changed) << "back at the state it was opened in";
    for (int i = 1; i <= names.size(); ++i) {
        SCOPED_TRACE(f.texts.text(names[i - 1]).toStdString());
        EXPECT_EQ(history.redoName(), names[i - 1]);
        ASSERT_TRUE(history.redo());
        EXPECT_EQ(Shown::of(f), states[i]);
    }

    // The lines are the text's again: a shift after an undo acts on the
    // records shown, and writes them into lines that match.
    ASSERT_TRUE(history.undo());
    Increase(f.engine, 1000);
    // The first record opened at 1000 and the first shift made it 3000, so this one gives 4000,
    // the start time looked for in the text below.
    EXPECT_EQ(f.store.RecordStart[1], states[3].starts[0] + 1000);
    EXPECT_EQ(f.store.RecordText[1], states[3].texts[0]);
    EXPECT_TRUE(f.editor.text().contains(QStringLiteral("00:00:04,000 --> 00:00:05,000")));
}

TEST_F(HistoryTest, TheSavedStateIsUnchangedWhicheverWayItIsReached)
{
    Increase(f.engine, 2000);
    history.record(TextKey::ShiftStep);
    f.store.ChangeCount = 0; // as a save leaves it
    history.markSaved();
    Increase(f.engine, 2000);
    history.record(TextKey::ShiftStep);

    struct Move {
        bool undo;
        bool changed;
    };
    // The first start time stands at 5000 now, and 3000 was saved. Undo reaches 3000, unchanged;
    // undo again 1000, changed; redo 3000, unchanged; redo 5000, changed.
    const Move moves[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const Move &move : moves) {
        ASSERT_TRUE(move.undo ? history.undo() : history.redo());
        EXPECT_EQ(f.store.isChanged(), move.changed);
    }

    // Typing away from the saved state and taking it back in the editor.
    ASSERT_TRUE(history.undo());
    const QString saved = f.editor.text();
    type(QStringLiteral("Three"), QStringLiteral("Trois"));
    EXPECT_FALSE(history.canRedo()) << "what was undone cannot follow the typing";
    f.editor.setText(saved);
    history.typingUndone();
    EXPECT_FALSE(f.store.isChanged());
    // type cleared this flag, so typingUndone has to bring it back along with the unchanged state.
    EXPECT_TRUE(f.store.Verified);
}

TEST_F(HistoryTest, TheOldestStepsGoFirstWhenTheBoundIsReached)
{
    // The first limit is far above what these small steps need, so the count of three decides.
    history.setLimits(1 << 20, 3);
    for (int i = 0; i < 5; ++i) {
        Increase(f.engine, 1000);
        history.record(TextKey::ShiftStep);
    }
    EXPECT_EQ(history.stepCount(), 3);
    int undone = 0;
    while (history.undo())
        ++undone;
    EXPECT_EQ(undone, 3);
    // Five shifts took the first start from 1000 to 6000; three undos lead back to 3000, and the
    // two oldest shifts can no longer be undone.
    EXPECT_EQ(f.store.RecordStart[1], 1000 + 2000);
    EXPECT_TRUE(f.store.isChanged()) << "the state it was opened in is gone from the history";

    // A bound smaller than one step keeps none.
    history.setLimits(1, 200);
    // The three steps have just been undone and wait for a redo; the tighter limit drops them at
    // once, without a new step being recorded.
    EXPECT_EQ(history.stepCount(), 0);
    EXPECT_EQ(history.bytes(), 0);
}

// A change the history was not told of leaves a document no step fits: the
// history is emptied instead of cutting the text apart.
TEST_F(HistoryTest, AChangeNotRecordedEmptiesTheHistoryInsteadOfCorruptingTheText)
{
    Increase(f.engine, 2000);
    history.record(TextKey::ShiftStep);
    const QString shown = f.editor.text() + QStringLiteral("\r\nmore");
    f.editor.setText(shown);
    // The text is now six characters longer than the one the shift left, so undo must refuse and
    // leave it as it is.
    EXPECT_FALSE(history.undo());
    EXPECT_EQ(f.editor.text(), shown);
    EXPECT_FALSE(history.canUndo());
}

TEST(PackedText, GivesBackEveryCharacter)
{
    // 42 characters repeated 100 times, all within Latin-1, accents included; the next case adds
    // letters outside it. A lone surrogate would not survive a conversion through UTF-8.
    const QString longLatin1 = QString(QStringLiteral("00:00:01,000 --> 00:00:02,000\r\nÀ bientôt\r\n")).repeated(100);
    const QString cases[] = {
        QString(),
        QStringLiteral("short"),
        longLatin1,
        longLatin1 + QStringLiteral("Příliš žluťoučký kůň"),
        QString(QChar(0xD800)) + longLatin1 + QChar(0xDC00), // lone surrogates, as a paste may bring
    };
    for (const QString &text : cases) {
        const PackedText packed(text);
        EXPECT_EQ(packed.unpack(), text);
        EXPECT_EQ(packed.length(), text.size());
        // Leaves out the empty and the short text, where packing need not save anything.
        if (text.size() > 1000) {
            EXPECT_LT(packed.bytes(), text.size()) << "a long text is kept smaller than one byte a character";
        }
    }
}

TEST(TextDelta, SwapsBetweenTheTwoTexts)
{
    // In "aaaa" to "aa" the common start and the common end are two characters each, together more
    // than the shorter text holds, so they must not both be counted in full. The line break put in
    // at the end of the list overlaps in the same way.
    const struct {
        QString from;
        QString to;
    } cases[] = {
        {QStringLiteral("abc"), QStringLiteral("abc")},
        {QStringLiteral("abcdef"), QStringLiteral("abXYef")},
        {QStringLiteral("aaaa"), QStringLiteral("aa")},      // the common parts overlap
        {QString(), QStringLiteral("new")},
        {QStringLiteral("x\r\ny"), QStringLiteral("x\r\n\r\ny")},
    };
    for (const auto &c : cases) {
        TextDelta delta = TextDelta::between(c.from, c.to);
        EXPECT_EQ(delta.isEmpty(), c.from == c.to);
        // Each swap turns the delta round: given the newer text it returns the older, and is then
        // ready for the older one.
        const QString back = delta.swap(c.to);
        EXPECT_EQ(back, c.from);
        EXPECT_EQ(delta.swap(back), c.to);
        // After two swaps the delta expects the newer text again, so a text one character longer
        // must not fit. For equal texts and for an empty older text the expression is false
        // whatever fits answers.
        EXPECT_FALSE(delta.fits(c.to.size() + 1) && !c.from.isEmpty() && c.from != c.to);
    }
}

// The records of two states, in every way a command changes them: the delta
// takes the store from the newer to the older and back.
TEST(RecordDelta, SwapsTheStoreBetweenTwoStatesOfItsRecords)
{
    struct Record {
        qint32 start;
        qint32 end;
        const char *text;
    };
    using Records = QList<Record>;
    const Records three{{1000, 2000, "One"}, {3000, 4000, "Two"}, {5000, 6000, "Three"}};
    const struct {
        const char *name;
        Records older;
        Records newer;
    } cases[] = {
        {"times only", three, {{3000, 4000, "One"}, {5000, 6000, "Two"}, {7000, 8000, "Three"}}},
        {"texts only", three, {{1000, 2000, "One|more"}, {3000, 4000, "Two"}, {5000, 6000, "Three|more"}}},
        {"both, in the middle", three, {{1000, 2000, "One"}, {3500, 4500, "Deux"}, {5000, 6000, "Three"}}},
        {"one taken out", three, {{1000, 2000, "One"}, {5000, 6000, "Three"}}},
        {"one put in", three, {{1000, 2000, "One"}, {2100, 2900, "New"}, {3000, 4000, "Two"}, {5000, 6000, "Three"}}},
        {"from none", {}, three},
        {"to none", three, {}},
    };
    const auto put = [](DocumentStore &store, const Records &records) {
        // Clears the old records while the old count is still known. Otherwise going from three
        // records to two would leave "Three" in the third slot, and the check behind the last
        // record would fail through the test's own doing.
        for (int i = 1; i <= store.RecordCount; ++i) {
            store.RecordStart[i] = 0;
            store.RecordEnd[i] = 0;
            store.RecordText[i].clear();
        }
        store.RecordCount = int(records.size());
        for (int i = 0; i < records.size(); ++i) {
            store.RecordStart[i + 1] = records[i].start;
            store.RecordEnd[i + 1] = records[i].end;
            store.RecordText[i + 1] = QString::fromUtf8(records[i].text);
        }
    };
    const auto holds = [](const DocumentStore &store, const Records &records) {
        if (store.RecordCount != records.size())
            return false;
        for (int i = 0; i < records.size(); ++i) {
            if (store.RecordStart[i + 1] != records[i].start || store.RecordEnd[i + 1] != records[i].end
                || store.RecordText[i + 1] != QString::fromUtf8(records[i].text))
                return false;
        }
        // Nothing is left behind the last record.
        return store.RecordText[store.RecordCount + 1].isEmpty() && store.RecordStart[store.RecordCount + 1] == 0;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DocumentStore store;
        put(store, c.older);
        // The older records are copied out first because the same store is then overwritten with
        // the newer ones; the delta is made from this copy and the live store.
        const RecordsCopy older = RecordsCopy::of(store);
        put(store, c.newer);
        RecordDelta delta = RecordDelta::between(older, store);
        EXPECT_FALSE(delta.isEmpty());
        delta.swap(store);
        EXPECT_TRUE(holds(store, c.older));
        // The same delta is used again, now holding the newer records, as a redo follows an undo.
        delta.swap(store);
        EXPECT_TRUE(holds(store, c.newer));
    }
}
