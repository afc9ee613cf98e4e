/*
 * Checks the verification rules for SubViewer, SSA and time-prefixed text, almost wholly through
 * VerifySubtitle, so that line changes, counts, boxes and the caret are seen together. A test
 * takes a fresh fixture, chooses the repair setting where it matters, loads lines, names the kind
 * in the store and then verifies; the results are read back from the store, the dialogs and the
 * editor. The SubViewer and time-prefixed tables feed checkCase, while the SSA tests build their
 * lines with eventLine. Lines and columns are counted from 1.
 */
#include "verify/SsaRules.h"
#include "verify/SubViewerRules.h"
#include "verify/TimePrefixedRules.h"

#include "support/EngineFixture.h"
#include "verify/FaultReport.h"
#include "verify/VerifySubtitle.h"
#include "verify/VerifyTestSupport.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// Runs the kind's rules over the lines and checks line 2, the one under test.
void checkCase(SubtitleKind kind, const QStringList &lines, const LineCase &c)
{
    // A Mode::Both case runs under both settings and must give the same result; the other two
    // modes skip the setting they do not describe.
    for (const bool advanced : {false, true}) {
        if ((c.mode == Mode::Advanced && !advanced) || (c.mode == Mode::Basic && advanced))
            continue;
        SCOPED_TRACE(QString::fromUtf16(c.input).toStdString() + (advanced ? " advanced" : " basic"));
        // The expected change count is absolute, so a second run must not start from the counts
        // and lines left by the first.
        EngineFixture &f = freshFixture();
        f.settings.AdvancedRepair = advanced;
        loadLines(f, lines);
        // The kind is set by hand, so the case decides which rules run, whatever the lines look
        // like.
        f.store.Kind = kind;

        VerifySubtitle(f.engine);

        EXPECT_EQ(f.store.LineStore[2], QString::fromUtf16(c.line));
        EXPECT_EQ(f.store.ChangeCount, c.changes);
        // A null reason marks a case that must pass; its column is then not looked at.
        if (c.reason == nullptr) {
            EXPECT_TRUE(f.store.VerificationPassed);
            EXPECT_TRUE(f.dialogs.shown.isEmpty());
        } else {
            EXPECT_FALSE(f.store.VerificationPassed);
            // The box quotes the line as it stands after the check, which is why the expected line
            // is used here and not the input.
            EXPECT_EQ(f.dialogs.texts(), QStringList{lineFaultText(f.engine, 2, QString::fromUtf16(c.line),
                                                                   QString::fromUtf16(c.reason))});
            // The caret goes to the first wrong character: in "00:00:01,00,00:00:02.00" eight
            // characters fit, so the comma gives column 9. A length fault stands one past the end,
            // so 22 characters give column 23.
            EXPECT_EQ(f.editor.caretPosition(), offsetOf(f.editor.text(), 2, c.column));
        }
    }
}

// ---- SubViewer ----

TEST(SubViewerRulesTest, TimeLineLikeness)
{
    const QString perfect = QStringLiteral("00:00:01.00,00:00:02.00");
    EXPECT_TRUE(IsSubViewerTimeLine(perfect));
    EXPECT_TRUE(IsSubViewerTimeLine(QStringLiteral("00:00:01.00 - 00:00:02.00")));
    // Time characters alone are not enough; the line must also resemble the full 23-character
    // shape.
    EXPECT_FALSE(IsSubViewerTimeLine(QStringLiteral("1:2.")));
    EXPECT_FALSE(IsSubViewerTimeLine(QStringLiteral("This is an ordinary sentence, with a comma.")));
    EXPECT_FALSE(IsSubViewerTimeLine(QStringLiteral("12345")));
    // A perfect shape scores 100 less the share of other characters: 23 others
    // in 46 characters is exactly 50, one more falls below.
    EXPECT_TRUE(IsSubViewerTimeLine(perfect + QString(23, QLatin1Char('a'))));
    EXPECT_FALSE(IsSubViewerTimeLine(perfect + QString(24, QLatin1Char('a'))));
}

// Basic rows expect the line untouched and a fault. Advanced rows expect a time that does not fit
// the form to be replaced by 00:00:00.00, one change for each: "0:00:01.0,0:00:02.0" has two such
// times and counts 2, while "0:00:01.00,00:00:02.00" keeps its second time and counts 1. The last
// row is not like a time line at all, so it passes as ordinary text under both settings.
constexpr LineCase SubViewerCases[] = {
    {u"00:00:01.00,00:00:02.00", Mode::Both, u"00:00:01.00,00:00:02.00", 0, nullptr, 0},
    {u"00:00:01.00,00:00:02.000", Mode::Basic, u"00:00:01.00,00:00:02.000", 0, u"Line too short!", 25},
    {u"00:00:01.00,00:00:02.0", Mode::Basic, u"00:00:01.00,00:00:02.0", 0, u"Line too short!", 23},
    {u"00:00:01,00,00:00:02.00", Mode::Basic, u"00:00:01,00,00:00:02.00", 0, u"\",\"<>\".\"", 9},
    {u"00:0a:01.00,00:00:02.00", Mode::Basic, u"00:0a:01.00,00:00:02.00", 0, u"\"a\" is not a number!", 5},
    {u"00:00:01.00;00:00:02.00", Mode::Basic, u"00:00:01.00;00:00:02.00", 0, u"\";\"<>\",\"", 12},
    {u"00:00:01.00,00:00:02.0", Mode::Advanced, u"00:00:01.00,00:00:00.00", 1, nullptr, 0},
    {u"00:00:01.00 - 00:00:02.00", Mode::Advanced, u"00:00:01.00 - 00:00:02.00", 0, nullptr, 0},
    {u"0:00:01.00,00:00:02.00", Mode::Advanced, u"00:00:00.00,00:00:02.00", 1, nullptr, 0},
    {u"0:00:01.0,0:00:02.0", Mode::Advanced, u"00:00:00.00,00:00:00.00", 2, nullptr, 0},
    {u"Just some text", Mode::Both, u"Just some text", 0, nullptr, 0},
};

TEST(SubViewerRulesTest, TimeLineRules)
{
    for (const LineCase &c : SubViewerCases)
        checkCase(SubtitleKind::SubViewer,
                  {QStringLiteral("00:00:00.50,00:00:00.90"), QString::fromUtf16(c.input), QStringLiteral("Text")},
                  c);
}

// One time line per ten lines is enough; fewer fails without naming a line.
TEST(SubViewerRulesTest, TooFewTimeLines)
{
    for (const bool advanced : {false, true}) {
        // One time line serves ten lines but not eleven, so the two counts stand on either side of
        // the limit.
        for (const int lineCount : {10, 11}) {
            EngineFixture &f = freshFixture();
            f.settings.AdvancedRepair = advanced;
            QStringList lines{QStringLiteral("00:00:01.00,00:00:02.00")};
            while (lines.size() < lineCount)
                lines.append(QStringLiteral("text"));
            loadLines(f, lines);
            // A caret placed away from the start shows below that this failure, which has no line
            // to point at, leaves it where it was.
            f.editor.setCaretPosition(7);
            f.store.Kind = SubtitleKind::SubViewer;

            VerifySubtitle(f.engine);

            if (lineCount == 10) {
                EXPECT_TRUE(f.store.VerificationPassed);
                EXPECT_TRUE(f.dialogs.shown.isEmpty());
            } else {
                EXPECT_FALSE(f.store.VerificationPassed);
                ASSERT_EQ(f.dialogs.shown.size(), 1);
                EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Error);
                EXPECT_EQ(f.dialogs.shown[0].text, QStringLiteral("Too few lines for the counted text lines!"));
                EXPECT_EQ(f.editor.caretPosition(), 7);
            }
        }
    }
}

TEST(SubViewerRulesTest, RepairsAreShownAtALaterFault)
{
    EngineFixture &f = freshFixture();
    f.settings.AdvancedRepair = false;
    loadLines(f, {QStringLiteral(" 00:00:01.00,00:00:02.00"), QStringLiteral("a"),
                  QStringLiteral("00:00:03.00,00:00:04.0"), QStringLiteral("b")});
    f.store.Kind = SubtitleKind::SubViewer;
    VerifySubtitle(f.engine);
    EXPECT_EQ(f.editor.text(), QStringLiteral("00:00:01.00,00:00:02.00\r\na\r\n00:00:03.00,00:00:04.0\r\nb"));
    EXPECT_EQ(f.editor.caretPosition(), offsetOf(f.editor.text(), 3, 23));
    // Only the fault is shown; the earlier change gets no box of its own.
    EXPECT_EQ(f.dialogs.shown.size(), 1);
}

// ---- SSA ----

QString eventLine(const QString &times, int length)
{
    // The times argument begins with the value after "Marked=". With GoodTimes the fixed parts
    // take 17 + 23 + 26 = 66 characters, and padding only lengthens, so asking for less than 66
    // still gives 66.
    QString line = QStringLiteral("Dialogue: Marked=") + times + QStringLiteral(",Default,,0000,0000,0000,,");
    while (line.size() < length)
        line += QLatin1Char('t');
    return line;
}

const QString GoodTimes = QStringLiteral("0,0:00:01.00,0:00:02.00");

TEST(SsaRulesTest, EventLineRules)
{
    // The shortest line that passes has one character of text after the 66 fixed ones.
    const QString good = eventLine(GoodTimes, 67);
    const QString shortLine = eventLine(GoodTimes, 66);
    // These three lines each spoil one place and are 80 characters long, so their length cannot be
    // what fails.
    const QString commaTime = eventLine(QStringLiteral("0,0:00:01,00,0:00:02.00"), 80);
    const QString badMark = eventLine(QStringLiteral("x,0:00:01.00,0:00:02.00"), 80);
    const QString badEnd = eventLine(QStringLiteral("0,0:00:01.00,0:00:02.0a"), 80);
    ASSERT_EQ(good.size(), 67);
    ASSERT_EQ(shortLine.size(), 66);

    struct Case {
        QString line;
        bool passes;
        QString reason;
    };
    const Case cases[] = {
        {good, true, {}},
        {eventLine(GoodTimes, 120), true, {}},
        {shortLine, false, QStringLiteral("Line too short!")},
        {commaTime, false, {}},
        {badMark, false, {}},
        {badEnd, false, {}},
    };
    for (const Case &c : cases) {
        // The setting makes no difference for SSA: a faulty line is reported in both runs and is
        // not repaired.
        for (const bool advanced : {false, true}) {
            SCOPED_TRACE(c.line.toStdString());
            EngineFixture &f = freshFixture();
            f.settings.AdvancedRepair = advanced;
            loadLines(f, {QStringLiteral("[Events]"), c.line, QStringLiteral("Comment: x")});
            f.store.Kind = SubtitleKind::Ssa;
            VerifySubtitle(f.engine);
            EXPECT_EQ(f.store.LineStore[2], c.line);
            EXPECT_EQ(f.store.ChangeCount, 0);
            // The count is 1 for faulty lines too, because an event is counted even when its check
            // fails.
            EXPECT_EQ(f.store.RecordCount, 1);
            EXPECT_EQ(f.store.VerificationPassed, c.passes);
            if (c.passes) {
                EXPECT_TRUE(f.dialogs.shown.isEmpty());
            } else {
                // Without a reason the text ends after the quoted line.
                EXPECT_EQ(f.dialogs.texts(), QStringList{lineFaultText(f.engine, 2, c.line, c.reason)});
                // Unlike the other two kinds, an SSA fault puts the caret at the start of the line
                // and not at the wrong character.
                EXPECT_EQ(f.editor.caretPosition(), offsetOf(f.editor.text(), 2, 1));
            }
        }
    }
}

TEST(SsaRulesTest, CountsEventsFromZeroAndSkipsOtherLines)
{
    EngineFixture &f = freshFixture();
    // Three of the seven lines are events. The lower-case "dialogue: marked=junk" must be passed
    // over; taken as an event, it would fail the check.
    loadLines(f, {QStringLiteral("[Script Info]"), QStringLiteral("Title: x"), eventLine(GoodTimes, 70),
                  QStringLiteral("; comment"), eventLine(GoodTimes, 70), QStringLiteral("dialogue: marked=junk"),
                  eventLine(GoodTimes, 70)});
    f.store.Kind = SubtitleKind::Ssa;
    f.store.RecordCount = 99; // left behind by an earlier, failed pass
    VerifySubtitle(f.engine);
    EXPECT_TRUE(f.store.VerificationPassed);
    // A count that went on from the stale 99 would give 102.
    EXPECT_EQ(f.store.RecordCount, 3);
}

TEST(SsaRulesTest, FaultStopsTheCountAtTheFaultyEvent)
{
    EngineFixture &f = freshFixture();
    loadLines(f, {eventLine(GoodTimes, 70), QStringLiteral("x"), eventLine(GoodTimes, 60), eventLine(GoodTimes, 70)});
    f.store.Kind = SubtitleKind::Ssa;
    VerifySubtitle(f.engine);
    EXPECT_FALSE(f.store.VerificationPassed);
    EXPECT_EQ(f.store.RecordCount, 2);
    EXPECT_EQ(f.editor.caretPosition(), offsetOf(f.editor.text(), 3, 1));
}

TEST(SsaRulesTest, NoEventLineChecksNothing)
{
    EngineFixture &f = freshFixture();
    loadLines(f, {QStringLiteral("[Script Info]"), QStringLiteral("x")});
    f.store.Kind = SubtitleKind::Ssa;
    VerifySubtitle(f.engine);
    // A text without events is no fault for these rules.
    EXPECT_TRUE(f.store.VerificationPassed);
    EXPECT_EQ(f.store.RecordCount, 0);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// ---- Time-prefixed ----

constexpr LineCase TimePrefixedCases[] = {
    {u"12:34:56:text", Mode::Both, u"12:34:56:text", 0, nullptr, 0},
    {u"12:34:56:", Mode::Both, u"12:34:56:", 0, nullptr, 0},
    {u"12:34:56-text", Mode::Basic, u"12:34:56-text", 0, u"\"-\"<>\":\"", 9},
    {u"12:3a:56:text", Mode::Basic, u"12:3a:56:text", 0, u"\"a\" is not a number!", 5},
    {u"12:34x56:text", Mode::Basic, u"12:34x56:text", 0, u"\"x\"<>\":\"", 6},
    {u"x2:34:56:text", Mode::Basic, u"x2:34:56:text", 0, u"\"x\" is not a number!", 1},
    {u"12:34:56", Mode::Basic, u"12:34:56", 0, u"Line too short!", 9},
    {u"", Mode::Basic, u"", 0, u"Line too short!", 1},
    {u"12:34:56-text", Mode::Advanced, u"00:00:00:12:34:56-text", 1, nullptr, 0},
    {u"12:34:56", Mode::Advanced, u"00:00:00:12:34:56", 1, nullptr, 0},
    {u"Hello", Mode::Advanced, u"00:00:00:Hello", 1, nullptr, 0},
    {u"", Mode::Advanced, u"00:00:00:", 1, nullptr, 0},
};

// A sound prefix is nine characters long, and the text after it may be empty. Advanced repair does
// not mend a bad prefix but puts 00:00:00: before the whole line, so "12:34:56" becomes
// "00:00:00:12:34:56" and the old digits turn into text, as one change.
TEST(TimePrefixedRulesTest, PrefixRules)
{
    for (const LineCase &c : TimePrefixedCases)
        checkCase(SubtitleKind::TimePrefixed,
                  {QStringLiteral("00:00:01:first"), QString::fromUtf16(c.input), QStringLiteral("00:00:09:last")},
                  c);
}

// The repair setting is not touched here, so the test relies on the fixture starting with
// AdvancedRepair on.
TEST(TimePrefixedRulesTest, AdvancedRepairPassesInOneRun)
{
    EngineFixture &f = freshFixture();
    loadLines(f, {QStringLiteral("a"), QStringLiteral("00:00:01:b"), QStringLiteral("1:2:3:c")});
    f.store.Kind = SubtitleKind::TimePrefixed;
    VerifySubtitle(f.engine);
    EXPECT_TRUE(f.store.VerificationPassed);
    // "1:2:3:c" lacks the two-digit fields and is kept whole as text; the sound middle line is
    // left alone, which makes two changes.
    EXPECT_EQ(f.lines(), (QStringList{QStringLiteral("00:00:00:a"), QStringLiteral("00:00:01:b"),
                                      QStringLiteral("00:00:00:1:2:3:c")}));
    EXPECT_EQ(f.store.ChangeCount, 2);
}

} // namespace
} // namespace tolvane::test
