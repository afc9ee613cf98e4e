/*
 * Checks the repair and fault rules for lines of the form {start}{end}text, and the removal of
 * empty lines. A table runs single lines through VerifySubtitle in basic and advanced mode;
 * further tests fix the counts, the moved lines and the caret after a fault. At the end
 * literalMicroDvdLines() applies the same rules in the plainest way, and random documents must
 * leave both walks with equal lines, counters, dialogs and caret. A change to a rule therefore has
 * to be made in that walk as well, or the comparison fails.
 */
#include "verify/MicroDvdRules.h"

#include "document/CharacterClasses.h"
#include "support/EngineFixture.h"
#include "verify/FaultReport.h"
#include "verify/VerifySubtitle.h"
#include "verify/VerifyTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace tolvane::test {
namespace {

// A row gives the input, the modes it holds for, the line afterwards, the changes counted, the
// reason of the fault or null, and the caret column from 1. Repairs add up: in advanced mode Hello
// becomes {0Hello, then {0}Hello, then {0}{}Hello, so 3. A fault found at the end of a line points
// one column past its last character, as in {123}, whose five characters give column 6.
constexpr LineCase LineCases[] = {
    {u"{100}{200}Hello", Mode::Both, u"{100}{200}Hello", 0, nullptr, 0},
    {u"{100}{}Hello", Mode::Both, u"{100}{}Hello", 0, nullptr, 0},
    {u"{}{}Hello", Mode::Both, u"{}{}Hello", 0, nullptr, 0},
    {u"{1}{2}", Mode::Both, u"{1}{2}", 0, nullptr, 0},
    {u"100}{200}Hello", Mode::Both, u"{100}{200}Hello", 1, nullptr, 0},
    {u"Hello", Mode::Advanced, u"{0}{}Hello", 3, nullptr, 0},
    {u"Hello", Mode::Basic, u"Hello", 0, u"'{' is missing!", 1},
    {u"Hi", Mode::Advanced, u"{0}{0}Hi", 2, nullptr, 0},
    {u"Hi", Mode::Basic, u"Hi", 0, u"Line is shorter than 4 characters!", 3},
    {u"abc", Mode::Basic, u"abc", 0, u"Line is shorter than 4 characters!", 4},
    {u"{12{34}text", Mode::Both, u"{12}{34}text", 1, nullptr, 0},
    {u"{12x}{34}", Mode::Basic, u"{12x}{34}", 0, u"\"x\" is not a number!", 4},
    {u"{12x}{34}", Mode::Advanced, u"{12}{}x}{34}", 2, nullptr, 0},
    {u"{1{x}", Mode::Basic, u"{1{x}", 0, u"\"{\" is not a number!", 3},
    {u"{1{x}", Mode::Advanced, u"{1}{}x}", 2, nullptr, 0},
    {u"{123}", Mode::Both, u"{123}", 0, u"Line too short!", 6},
    {u"{12345", Mode::Both, u"{12345", 0, u"Line too short!", 7},
    {u"{12}{34", Mode::Both, u"{12}{34", 0, u"'}' is missing!", 8},
    {u"{1}{", Mode::Both, u"{1}{", 0, u"'}' is missing!", 5},
    {u"{12}{34x", Mode::Both, u"{12}{34}x", 1, nullptr, 0},
    {u"{12}x", Mode::Advanced, u"{12}{}x", 1, nullptr, 0},
    {u"{12}x", Mode::Basic, u"{12}x", 0, u"'{' is missing!", 5},
    {u"{12}}", Mode::Both, u"{12}{}", 1, nullptr, 0},
    {u"{12}3}", Mode::Both, u"{12}{3}", 1, nullptr, 0},
    // A repair made to the line before its fault shows in the report.
    {u"12x}{3}", Mode::Basic, u"{12x}{3}", 1, u"\"x\" is not a number!", 4},
    {u"x1}{2}", Mode::Advanced, u"{}{}x1}{2}", 3, nullptr, 0},
    {u"{1}{2x|y", Mode::Both, u"{1}{2}x|y", 1, nullptr, 0},
    {u"{12345678}{1}", Mode::Both, u"{12345678}{1}", 0, nullptr, 0},
};

TEST(MicroDvdRulesTest, LineRulesInBothModes)
{
    const QString before = QStringLiteral("{1}{2}a");
    for (const LineCase &c : LineCases) {
        for (const bool advanced : {false, true}) {
            if ((c.mode == Mode::Advanced && !advanced) || (c.mode == Mode::Basic && advanced))
                continue;
            const QString input = QString::fromUtf16(c.input);
            SCOPED_TRACE(input.toStdString() + (advanced ? " advanced" : " basic"));
            EngineFixture &f = freshFixture();
            f.settings.AdvancedRepair = advanced;
            loadLines(f, {before, input});
            f.store.Kind = SubtitleKind::MicroDvd;
            // One line is one record in this form, so both counts start equal; removing empty
            // lines then lowers RecordCount alone.
            f.store.RecordCount = f.store.LineCount;

            VerifySubtitle(f.engine);

            // The line is compared for faults as well, because repairs made before the fault stay
            // in the store; a row can have both a change and a reason.
            EXPECT_EQ(f.store.LineStore[2], QString::fromUtf16(c.line));
            EXPECT_EQ(f.store.ChangeCount, c.changes);
            EXPECT_EQ(f.store.RecordCount, 2);
            if (c.reason == nullptr) {
                EXPECT_TRUE(f.store.VerificationPassed);
                EXPECT_TRUE(f.dialogs.shown.isEmpty());
            } else {
                EXPECT_FALSE(f.store.VerificationPassed);
                EXPECT_EQ(f.dialogs.texts(),
                          QStringList{lineFaultText(f.engine, 2, QString::fromUtf16(c.line),
                                                    QString::fromUtf16(c.reason))});
                EXPECT_EQ(f.editor.caretPosition(), offsetOf(f.editor.text(), 2, c.column));
            }
        }
    }
}

TEST(MicroDvdRulesTest, EmptyLinesAreRemovedAndTheTailLeftEmpty)
{
    EngineFixture &f = freshFixture();
    loadLines(f, {QStringLiteral("{1}{2}a"), QString(), QString(), QString(), QStringLiteral("{3}{4}b")});
    f.store.Kind = SubtitleKind::MicroDvd;
    f.store.RecordCount = f.store.LineCount;

    VerifySubtitle(f.engine);

    EXPECT_TRUE(f.store.VerificationPassed);
    EXPECT_EQ(f.store.RecordCount, 2);
    // The store keeps its five lines: the last record moves up three places and empty lines fill
    // the end.
    EXPECT_EQ(f.store.LineCount, 5);
    EXPECT_EQ(f.lines(), (QStringList{QStringLiteral("{1}{2}a"), QStringLiteral("{3}{4}b"), QString(),
                                      QString(), QString()}));
    EXPECT_EQ(f.store.ChangeCount, 3);
}

// The fault is reported at the line's place after the empty lines met so
// far were removed; the empty lines after it are still there, moved up.
TEST(MicroDvdRulesTest, FaultAfterRemovalsNamesTheMovedLine)
{
    EngineFixture &f = freshFixture();
    f.settings.AdvancedRepair = false;
    loadLines(f, {QString(), QStringLiteral("{1}{2}a"), QString(), QStringLiteral("x"), QString(),
                  QStringLiteral("{5}{6}c")});
    f.store.Kind = SubtitleKind::MicroDvd;
    f.store.RecordCount = f.store.LineCount;

    VerifySubtitle(f.engine);

    EXPECT_FALSE(f.store.VerificationPassed);
    EXPECT_EQ(f.lines(), (QStringList{QStringLiteral("{1}{2}a"), QStringLiteral("x"), QString(),
                                      QStringLiteral("{5}{6}c"), QString(), QString()}));
    // Only the empty lines before the fault, 1 and 3, are gone: 6 - 2 = 4 records and two changes.
    // The empty line behind x was not reached, so it still counts as a record.
    EXPECT_EQ(f.store.RecordCount, 4);
    EXPECT_EQ(f.store.ChangeCount, 2);
    EXPECT_EQ(f.dialogs.texts(),
              QStringList{QStringLiteral("Problems with line nr. 2:\r\n\"x\"\r\nLine is shorter than 4 characters!")});
    EXPECT_EQ(f.editor.text(), QStringLiteral("{1}{2}a\r\nx\r\n\r\n{5}{6}c\r\n\r\n"));
    EXPECT_EQ(f.editor.caretPosition(), 10);
}

TEST(MicroDvdRulesTest, AllEmptyLeavesNoRecords)
{
    EngineFixture &f = freshFixture();
    loadLines(f, {QStringLiteral("  "), QString(), QStringLiteral("\b")});
    f.store.Kind = SubtitleKind::MicroDvd;
    f.store.RecordCount = f.store.LineCount;
    VerifySubtitle(f.engine);
    EXPECT_TRUE(f.store.VerificationPassed);
    EXPECT_EQ(f.store.RecordCount, 0);
    // One 3 is for the three removed lines, one change each; the other equals the characters
    // stripped before that, two spaces and the \b.
    EXPECT_EQ(f.store.ChangeCount, 3 + 3);
}

// The rules exactly as the program describes them, removing each empty line
// by moving every following line up: slow, but plainly right.
void literalMicroDvdLines(Engine &e)
{
    // The caller must have trimmed the lines and set VerificationPassed to true, as this walk does
    // neither. A fault ends it at once, so the lines after the fault stay unexamined.
    DocumentStore &s = e.store;
    auto &ls = s.LineStore;
    const bool advanced = e.settings.AdvancedRepair;
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    const QChar open = QLatin1Char('{');
    const QChar close = QLatin1Char('}');

    int i = 1;
    // i moves on only when a line has passed. After a removal the same i holds the next line, so a
    // run of empty lines goes one by one.
    while (i <= s.RecordCount) {
        QString &L = ls[i];
        // Positions count from 1, like the reported columns. n is the length of L kept by hand, so
        // each insertion must raise it by the number of characters added.
        const auto at = [&](int p) { return L.at(p - 1); };
        int n = int(L.size());
        if (n == 0) {
            for (int q = i; q < s.RecordCount; ++q)
                ls[q] = ls[q + 1];
            ls[s.RecordCount] = QString();
            s.RecordCount -= 1;
            s.ChangeCount += 1;
            continue;
        }
        if (n < 4) {
            if (!advanced)
                return ReportLineFault(e, i, e.texts.text(TextKey::E47), n + 1);
            // Hi becomes {0}{0}Hi: six characters, but two changes, one for each field. From here
            // on the line has at least four characters, which keeps at(2) below within it.
            L = QStringLiteral("{0}{0}") + L;
            n += 6;
            s.ChangeCount += 2;
        }
        if (at(1) != open) {
            // A digit in second place is taken as the sign of a number that lost its brace, so
            // 100}{200}Hello gets the brace alone, in both modes. Without that sign, advanced mode
            // supplies a start of 0 and basic mode reports column 1.
            if (digit(at(2))) {
                L.insert(0, open);
                n += 1;
                s.ChangeCount += 1;
            } else if (advanced) {
                L = QStringLiteral("{0") + L;
                n += 2;
                s.ChangeCount += 1;
            } else {
                return ReportLineFault(e, i, e.texts.text(TextKey::E48), 1);
            }
        }
        int k = 2;
        bool left = false;
        // The last character is not examined, because an end field must still follow: in {123} the
        // closing brace is character 5 = n, the loop ends before it and the line counts as too
        // short. The bound also keeps at(k + 1) within the line.
        while (k < n) {
            if (at(k) == close) {
                left = true;
                break;
            }
            if (digit(at(k))) {
                k += 1;
            } else if (at(k) == open && (digit(at(k + 1)) || at(k + 1) == close)) {
                // In {12{34} the brace followed by a digit shows that the first field is over, so
                // its closing brace goes in even in basic mode. In {1{x} that sign is missing:
                // basic mode reports column 3, advanced mode takes the branch below.
                L.insert(k - 1, close);
                n += 1;
                s.ChangeCount += 1;
                left = true;
                break;
            } else if (advanced) {
                // The field ends at the first foreign character and the rest turns into text:
                // {12x}{34} becomes {12}x}{34} here and {12}{}x}{34} in the next step.
                L.insert(k - 1, close);
                n += 1;
                s.ChangeCount += 1;
                left = true;
                break;
            } else {
                return ReportLineFault(e, i, CharacterFault(e, at(k)), k);
            }
        }
        if (!left)
            return ReportLineFault(e, i, e.texts.text(TextKey::E51), n + 1);
        // k is the closing brace, found or just inserted, and below n in both cases, so m is still
        // a position in the line.
        const int m = k + 1;
        if (at(m) != open) {
            // One brace is enough here: {12}3} becomes {12}{3}, and {12}} becomes {12}{} with an
            // empty end field.
            if (digit(at(m)) || at(m) == close) {
                L.insert(m - 1, open);
                n += 1;
                s.ChangeCount += 1;
            } else if (advanced) {
                L.insert(m - 1, QStringLiteral("{}"));
                n += 2;
                s.ChangeCount += 1;
            } else {
                return ReportLineFault(e, i, e.texts.text(TextKey::E48), m);
            }
        }
        int j = m;
        bool found = false;
        // j starts on the opening brace and is raised before the test, so this loop examines the
        // last character too, unlike the one for the first field.
        while (j < n) {
            j += 1;
            if (at(j) == close) {
                found = true;
                break;
            }
            if (!digit(at(j))) {
                // A foreign character closes the end field in both modes: {12}{34x becomes
                // {12}{34}x.
                L.insert(j - 1, close);
                n += 1;
                s.ChangeCount += 1;
                break;
            }
        }
        // Both breaks avoid this fault: a brace that was met sets found, and an inserted one makes
        // n larger than j. What remains is a line that ends in its digits, such as {12}{34, or on
        // the opening brace, such as {1}{.
        if (!(j < n || found))
            return ReportLineFault(e, i, e.texts.text(TextKey::E49), n + 1);
        i += 1;
    }
}

QString randomLine(std::mt19937 &rng)
{
    // Braces appear three times each, so random lines often come near a valid form. Three kinds in
    // ten are empty and one is correct, which mixes removals with lines that let the walk go on.
    static const QString alphabet = QStringLiteral("{{{}}}0123456789ax |");
    std::uniform_int_distribution<int> kind(0, 9);
    switch (kind(rng)) {
    case 0:
    case 1:
    case 2:
        return QString();
    case 3:
        return QStringLiteral("{1}{2}ok");
    default:
        break;
    }
    std::uniform_int_distribution<int> length(1, 9);
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    QString line;
    const int n = length(rng);
    for (int c = 0; c < n; ++c)
        line += alphabet.at(pick(rng));
    return line;
}

void prepare(EngineFixture &f, const QStringList &lines, bool advanced)
{
    loadLines(f, lines);
    f.store.Kind = SubtitleKind::MicroDvd;
    f.store.RecordCount = f.store.LineCount;
    // The two fixtures live through the whole run, so what the previous document left in the
    // counters, the highlight and the dialogs is cleared before the next one.
    f.store.ChangeCount = 0;
    f.store.ReportedChangeCount = 0;
    f.store.LineHighlighted = false;
    f.settings.AdvancedRepair = advanced;
    f.dialogs.shown.clear();
}

TEST(MicroDvdRulesTest, CompactingWalkMatchesOneAtATimeRemoval)
{
    EngineFixture fast;
    EngineFixture slow;
    int faults = 0;
    int removals = 0;
    for (unsigned seed = 1; seed <= 2500; ++seed) {
        // A seed per document makes a failure repeatable. The standard leaves the distributions'
        // method open, so another standard library may produce other lines from the same seed.
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> count(1, 12);
        QStringList lines;
        const int n = count(rng);
        for (int i = 0; i < n; ++i)
            lines.append(randomLine(rng));
        // The cycle never hands over a text that ends in empty lines.
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        if (lines.isEmpty())
            continue;

        for (const bool advanced : {false, true}) {
            SCOPED_TRACE(lines.join(QStringLiteral(" / ")).toStdString() + (advanced ? " advanced" : " basic"));
            prepare(fast, lines, advanced);
            prepare(slow, lines, advanced);

            VerifySubtitle(fast.engine);
            // The slow side needs the pass flag and the trimming done by hand, and before its
            // walk: that walk removes a line only if its length is 0, so a line of spaces has to
            // be trimmed first.
            slow.store.VerificationPassed = true;
            TrimLinePass(slow.store);
            literalMicroDvdLines(slow.engine);

            // The first difference ends the test, so the traced text is the document that failed,
            // with its lines separated by slashes.
            ASSERT_EQ(fast.lines(), slow.lines());
            ASSERT_EQ(fast.store.LineCount, slow.store.LineCount);
            ASSERT_EQ(fast.store.RecordCount, slow.store.RecordCount);
            ASSERT_EQ(fast.store.ChangeCount, slow.store.ChangeCount);
            ASSERT_EQ(fast.store.VerificationPassed, slow.store.VerificationPassed);
            ASSERT_EQ(fast.dialogs.texts(), slow.dialogs.texts());
            ASSERT_EQ(fast.editor.text(), slow.editor.text());
            ASSERT_EQ(fast.editor.caretPosition(), slow.editor.caretPosition());
            faults += slow.store.VerificationPassed ? 0 : 1;
            // LineCount keeps the original size, so a smaller RecordCount means that at least one
            // empty line was removed.
            removals += slow.store.RecordCount < slow.store.LineCount ? 1 : 0;
        }
    }
    // The generator must reach both outcomes and the removal path, or the
    // comparison proves little.
    EXPECT_GT(faults, 500);
    EXPECT_GT(removals, 500);
}

} // namespace
} // namespace tolvane::test
