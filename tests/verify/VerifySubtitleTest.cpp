/*
 * Runs the trimming pass, the whole verification and the fault report against a shared engine
 * fixture, then reads the results back from the store, the dialog list and the editor. A test
 * resets the fixture, puts its lines into LineStore, where the first line has index 1, and sets
 * counters and kind before calling the code. ChangeCount links the parts: repairs raise it, and
 * the report compares it with ReportedChangeCount to decide whether the editor text must be
 * replaced. Since the fixture outlives a single test, anything written past LineCount has to be
 * cleared by hand.
 */
#include "verify/VerifySubtitle.h"

#include "support/EngineFixture.h"
#include "verify/FaultReport.h"
#include "verify/VerifyTestSupport.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// changes is the amount added to ChangeCount, one for each character removed, not one per line.
struct TrimCase {
    const char16_t *input;
    const char16_t *output;
    int changes;
};

// Spaces and backspaces may be mixed at the end: "a \b \b" loses four characters and counts 4.
// Tabs stay and also stop the trimming, so " \tx" loses just the space before the tab.
constexpr TrimCase TrimCases[] = {
    {u"  {1}{25}Hello  ", u"{1}{25}Hello", 4},
    {u"abc\b", u"abc", 1},
    {u"\tabc\t", u"\tabc\t", 0},
    {u"a \b \b", u"a", 4},
    // Backspaces go only at the end; in front only spaces are taken away.
    {u"\b abc", u"\b abc", 0},
    {u" \b", u"", 2},
    {u"   ", u"", 3},
    {u"a b", u"a b", 0},
    {u"", u"", 0},
    {u" \tx", u"\tx", 1},
};

TEST(TrimLinePassTest, RemovesSpacesAndBackspacesOneChangeEach)
{
    for (const TrimCase &c : TrimCases) {
        EngineFixture &f = freshFixture();
        f.setLines({QStringLiteral("keep"), QString::fromUtf16(c.input)});
        // Starting from 5 shows that the pass adds to the counter instead of overwriting it: the
        // first case removes two spaces in front and two behind, ending at 9.
        f.store.ChangeCount = 5;
        TrimLinePass(f.store);
        EXPECT_EQ(f.store.LineStore[2], QString::fromUtf16(c.output)) << QString::fromUtf16(c.input).toStdString();
        EXPECT_EQ(f.store.LineStore[1], QStringLiteral("keep"));
        EXPECT_EQ(f.store.ChangeCount, 5 + c.changes) << QString::fromUtf16(c.input).toStdString();
    }
}

TEST(TrimLinePassTest, TouchesNoLineAfterLineCount)
{
    EngineFixture &f = freshFixture();
    f.setLines({QStringLiteral(" a ")});
    // Written directly, so LineCount stays at 1 and this entry lies just behind the last valid
    // line.
    f.store.LineStore[2] = QStringLiteral(" b ");
    TrimLinePass(f.store);
    EXPECT_EQ(f.store.LineStore[1], QStringLiteral("a"));
    EXPECT_EQ(f.store.LineStore[2], QStringLiteral(" b "));
    EXPECT_EQ(f.store.ChangeCount, 2);
    f.store.LineStore[2].clear(); // outside LineCount, so no reset would find it
}

TEST(VerifySubtitleTest, StartsPassedAndTrimsEvenForUnknownKind)
{
    EngineFixture &f = freshFixture();
    loadLines(f, {QStringLiteral(" x ")});
    f.store.Kind = SubtitleKind::Unknown;
    // Set to false so that the true expected below has to come from VerifySubtitle itself.
    f.store.VerificationPassed = false;
    VerifySubtitle(f.engine);
    EXPECT_TRUE(f.store.VerificationPassed);
    EXPECT_EQ(f.store.LineStore[1], QStringLiteral("x"));
    EXPECT_EQ(f.store.ChangeCount, 2);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

TEST(VerifySubtitleTest, TrimsBeforeTheKindRules)
{
    EngineFixture &f = freshFixture();
    // With its leading spaces the line doesn't start with '{'. The four changes are the four
    // trimmed spaces, so the MicroDVD rules find nothing left to repair.
    loadLines(f, {QStringLiteral("  {1}{25}Hello  ")});
    f.store.Kind = SubtitleKind::MicroDvd;
    f.store.RecordCount = f.store.LineCount;
    VerifySubtitle(f.engine);
    EXPECT_TRUE(f.store.VerificationPassed);
    EXPECT_EQ(f.store.LineStore[1], QStringLiteral("{1}{25}Hello"));
    EXPECT_EQ(f.store.ChangeCount, 4);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// An empty reason also drops the line break before it, so the text ends at the closing quote.
TEST(FaultReportTest, LineFaultTextWithAndWithoutReason)
{
    EngineFixture &f = freshFixture();
    EXPECT_EQ(lineFaultText(f.engine, 12, QStringLiteral("{1}x"), QStringLiteral("Line too short!")),
              QStringLiteral("Problems with line nr. 12:\r\n\"{1}x\"\r\nLine too short!"));
    EXPECT_EQ(lineFaultText(f.engine, 3, QStringLiteral("abc"), QString()),
              QStringLiteral("Problems with line nr. 3:\r\n\"abc\""));
}

// Only the wording comes from the interface texts; the line number, colon, quotes and line breaks
// are added around it.
TEST(FaultReportTest, LineFaultTextFollowsTheInterfaceTexts)
{
    EngineFixture &f = freshFixture();
    f.texts.setText(TextKey::E9, QStringLiteral("Chyba na radku"));
    EXPECT_EQ(lineFaultText(f.engine, 1, QStringLiteral("a"), QStringLiteral("r")),
              QStringLiteral("Chyba na radku 1:\r\n\"a\"\r\nr"));
    f.texts.setText(TextKey::E50, QStringLiteral("neni cislo!"));
    EXPECT_EQ(CharacterFault(f.engine, QLatin1Char('q')), QStringLiteral("\"q\" neni cislo!"));
}

// The overload taking two characters needs no engine because its result holds no translatable
// text.
TEST(FaultReportTest, CharacterFaultForms)
{
    EngineFixture &f = freshFixture();
    EXPECT_EQ(CharacterFault(f.engine, QLatin1Char('x')), QStringLiteral("\"x\" is not a number!"));
    EXPECT_EQ(CharacterFault(QLatin1Char('-'), QLatin1Char(':')), QStringLiteral("\"-\"<>\":\""));
    EXPECT_EQ(CharacterFault(QLatin1Char(' '), QLatin1Char('>')), QStringLiteral("\" \"<>\">\""));
}

// An editor that notes whether the store marked the replacement as the
// program's own.
class WatchingEditor : public MemoryEditorZone {
public:
    // Keeps a reference, so the store must outlive the editor.
    explicit WatchingEditor(const DocumentStore &store) : m_store(store) {}
    void setText(const QString &text) override
    {
        // Noted during the call, since the flag is down again once ShowRepairedLines returns.
        updateFlagSeen.append(m_store.ProgrammaticUpdate);
        MemoryEditorZone::setText(text);
    }
    QList<bool> updateFlagSeen;

private:
    const DocumentStore &m_store;
};

TEST(FaultReportTest, ShowRepairedLinesOnlyWhenChangesArePending)
{
    EngineFixture &f = freshFixture();
    WatchingEditor editor(f.store);
    // Shares the fixture's store, settings, texts and dialogs but writes to the watching editor,
    // leaving f.editor out of this test.
    Engine engine{f.store, f.settings, f.texts, f.dialogs, editor};
    f.setLines({QStringLiteral("a"), QString(), QStringLiteral("c"), QString()});
    editor.setText(QStringLiteral("typed"));
    // The setText call above was recorded too; without clearing, the list would hold two entries
    // at the end.
    editor.updateFlagSeen.clear();

    f.store.ChangeCount = 3;
    // Equal counts mean nothing is pending, so the typed text must survive. Raising ChangeCount to
    // 4 makes one change pending.
    f.store.ReportedChangeCount = 3;
    ShowRepairedLines(engine);
    EXPECT_EQ(editor.text(), QStringLiteral("typed"));

    f.store.ChangeCount = 4;
    ShowRepairedLines(engine);
    // Every line up to LineCount, empty ones included, no break after the last.
    EXPECT_EQ(editor.text(), QStringLiteral("a\r\n\r\nc\r\n"));
    EXPECT_EQ(editor.updateFlagSeen, QList<bool>{true});
    EXPECT_FALSE(f.store.ProgrammaticUpdate);
}

TEST(FaultReportTest, ReportShowsBoxThenRepairsThenPlacesCaret)
{
    EngineFixture &f = freshFixture();
    loadLines(f, {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    // Changes the store but not the editor, which still holds "one", so the editor text reveals
    // whether the repairs were written out.
    f.store.LineStore[1] = QStringLiteral("ONE!");
    f.store.ChangeCount = 1;
    f.store.VerificationPassed = true;

    ReportLineFault(f.engine, 2, QStringLiteral("why"), 3);

    EXPECT_FALSE(f.store.VerificationPassed);
    ASSERT_EQ(f.dialogs.shown.size(), 1);
    EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(f.dialogs.shown[0].text, QStringLiteral("Problems with line nr. 2:\r\n\"two\"\r\nwhy"));
    EXPECT_EQ(f.editor.text(), QStringLiteral("ONE!\r\ntwo\r\nthree"));
    // The offset is measured in the repaired text: "ONE!" and its break take 6, plus 3 - 1 gives
    // 8. Measured in the old text it would be 7.
    EXPECT_EQ(f.editor.caretPosition(), offsetOf(f.editor.text(), 2, 3));
    EXPECT_FALSE(f.store.ProgrammaticUpdate);
}

// Lines 2 and 3 are repaired, line 7 is the fault: the editor shows the
// repairs and the caret stands on line 7 at the rule's column.
TEST(FaultReportTest, EarlierRepairsBecomeVisibleAtTheFault)
{
    EngineFixture &f = freshFixture();
    f.settings.AdvancedRepair = false;
    loadLines(f, {QStringLiteral("{1}{2}a"), QStringLiteral("30}{40}b"), QStringLiteral("{5{6}c"),
                  QStringLiteral("{7}{8}d"), QStringLiteral("{9}{10}e"), QStringLiteral("{11}{12}f"),
                  QStringLiteral("{13}x"), QStringLiteral("{15}{16}h")});
    f.store.Kind = SubtitleKind::MicroDvd;
    f.store.RecordCount = f.store.LineCount;

    VerifySubtitle(f.engine);

    EXPECT_FALSE(f.store.VerificationPassed);
    EXPECT_EQ(f.store.ChangeCount, 2);
    EXPECT_EQ(f.editor.text(), QStringLiteral("{1}{2}a\r\n{30}{40}b\r\n{5}{6}c\r\n{7}{8}d\r\n{9}{10}e\r\n"
                                              "{11}{12}f\r\n{13}x\r\n{15}{16}h"));
    EXPECT_EQ(f.dialogs.texts(),
              QStringList{QStringLiteral("Problems with line nr. 7:\r\n\"{13}x\"\r\n'{' is missing!")});
    // Column 5 is the x right after "{13}". The six repaired lines before it take 59 characters
    // with their breaks, so the caret lands at 59 + 4 = 63.
    EXPECT_EQ(f.editor.caretPosition(), offsetOf(f.editor.text(), 7, 5));
}

TEST(FaultReportTest, FaultBeforeAnyRepairLeavesTheTypedText)
{
    EngineFixture &f = freshFixture();
    f.settings.AdvancedRepair = false;
    const QString typed = QStringLiteral("{1}{2}a\r\nHi");
    f.setLines({QStringLiteral("{1}{2}a"), QStringLiteral("Hi")});
    f.editor.setText(typed);
    // Filling the editor has already counted, so the later check compares with this value, not
    // with zero.
    const int setTexts = f.editor.setTextCount();
    f.store.Kind = SubtitleKind::MicroDvd;
    f.store.RecordCount = f.store.LineCount;

    VerifySubtitle(f.engine);

    EXPECT_FALSE(f.store.VerificationPassed);
    EXPECT_EQ(f.editor.setTextCount(), setTexts);
    EXPECT_EQ(f.editor.text(), typed);
    // Column 3 of "Hi" is one past its last character: 7 + 2 + 2 = 11, the very end of the text.
    EXPECT_EQ(f.editor.caretPosition(), offsetOf(typed, 2, 3));
}

TEST(FaultReportTest, ChangesLeftUnreportedByAnEarlierPassAreShown)
{
    EngineFixture &f = freshFixture();
    f.settings.AdvancedRepair = false;
    loadLines(f, {QStringLiteral("{1}{2}a"), QStringLiteral("Hi")});
    f.store.ChangeCount = 2;
    // One change is pending before the run starts, and the lines themselves need no repair. The
    // rewritten text equals the old one, so only the setText count can show that it was replaced.
    f.store.ReportedChangeCount = 1;
    f.store.Kind = SubtitleKind::MicroDvd;
    f.store.RecordCount = f.store.LineCount;
    const int setTexts = f.editor.setTextCount();

    VerifySubtitle(f.engine);

    EXPECT_EQ(f.editor.setTextCount(), setTexts + 1);
    EXPECT_EQ(f.editor.caretPosition(), offsetOf(f.editor.text(), 2, 3));
}

} // namespace
} // namespace tolvane::test
