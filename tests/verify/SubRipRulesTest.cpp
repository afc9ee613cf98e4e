/*
 * Tests the SubRip block pass in two ways: on fixed texts with stated results, and on generated
 * texts whose results are compared with those of the step-by-step pass. A run starts with prepare,
 * which loads a text into one of two shared engines and resets what an earlier run left. The test
 * then sets what differs, runs the pass and reads the store, the dialogs and the editor. Expected
 * change counts contain repeats, because a wrong number stays in the text and is counted again
 * after a restart.
 */
#include "verify/SubRipRules.h"

#include "document/KindDetection.h"
#include "support/EngineFixture.h"
#include "verify/SubRipOracle.h"
#include "verify/VerifySubtitle.h"
#include "verify/VerifyTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace tolvane::test {
namespace {

// Well-formed time lines of 29 characters: the start in columns 1 to 12, the arrow with its spaces
// in 13 to 17, the end in 18 to 29. The fault columns expected below follow from this layout.
const QString T1 = QStringLiteral("00:00:01,000 --> 00:00:02,000");
const QString T2 = QStringLiteral("00:00:03,000 --> 00:00:04,000");
const QString T3 = QStringLiteral("00:00:05,000 --> 00:00:06,000");
const QString T4 = QStringLiteral("00:00:07,000 --> 00:00:08,000");

// A time line that the time-line test accepts, but that fails it once the
// spaces around its arrow are put in.
const QString Fading = QStringLiteral("00:00:01,000-->00:00:02,000 b,,, -,>,:1b:,.-,ba..");
const QString FadingRepaired = QStringLiteral("00:00:01,000 --> 00:00:02,000 b,,, -,>,:1b:,.-,ba..");

QString faultText(int line, const QString &text, const QString &reason)
{
    // The two-argument arg puts text and reason in at the same time, so a percent sign and digit
    // inside the quoted line are not taken for a place marker. Chained calls could replace them.
    return QStringLiteral("Problems with line nr. %1:\r\n\"%2\"\r\n%3").arg(line).arg(text, reason);
}

const QString Question = QStringLiteral(
    "The counter index is not in raising order!\r\nDo you wish to disable this notification and continue anyway?");
const QString TooFew = QStringLiteral("Too few lines for the counted text lines!");

// What a run leaves behind. With an empty shown the run must pass and records is compared; with a
// message the caret is compared instead, and records is not read.
struct Outcome {
    QStringList lines;
    int changes;
    int records;  // RecordCount after a passing run
    QString shown; // the one message, empty when none
    int faultLine; // caret line of a reported fault, 0 when none
    int faultColumn;
};

struct BlockCase {
    const char *name;
    QStringList input;
    bool advanced;
    Outcome expected;
};

// Makes the fixture ready for a pass over lines; one fixture serves many
// cases because the store is large.
void prepare(EngineFixture &f, const QStringList &lines, bool advanced)
{
    loadLines(f, lines);
    f.editor.setCaretPosition(0);
    f.dialogs.shown.clear();
    // With no answer queued the counter question counts as declined, so a test that wants the pass
    // to go on must fill answers after this call.
    f.dialogs.answers.clear();
    f.store.Kind = SubtitleKind::SubRip;
    f.store.DocumentLoaded = true;
    // Must start as true: a passing run is known by the flag being left alone, and a failure
    // clears it.
    f.store.VerificationPassed = true;
    f.store.RecordCount = 0;
    f.store.ChangeCount = 0;
    f.store.ReportedChangeCount = 0;
    f.store.CounterOrderAccepted = false;
    f.store.LineHighlighted = false;
    f.settings.AdvancedRepair = advanced;
}

// The store is large: the tests share two engines and prepare them anew for
// every run.
class SubRipRulesTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_first = new EngineFixture;
        s_second = new EngineFixture;
    }
    static void TearDownTestSuite()
    {
        delete s_first;
        delete s_second;
        s_first = s_second = nullptr;
    }
    static EngineFixture *s_first;
    static EngineFixture *s_second;
};

EngineFixture *SubRipRulesTest::s_first = nullptr;
EngineFixture *SubRipRulesTest::s_second = nullptr;

void expectOutcome(EngineFixture &f, const Outcome &e)
{
    EXPECT_EQ(f.lines(), e.lines);
    EXPECT_EQ(f.store.ChangeCount, e.changes);
    const QStringList shown = f.dialogs.texts();
    if (e.shown.isEmpty()) {
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        EXPECT_TRUE(f.store.VerificationPassed);
        EXPECT_EQ(f.store.RecordCount, e.records);
        return;
    }
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], e.shown);
    EXPECT_FALSE(f.store.VerificationPassed);
    EXPECT_EQ(f.store.RecordCount, 0);
    // A count failure names no line and leaves the caret where it was.
    const int caret = e.faultLine > 0 ? offsetOf(f.editor.text(), e.faultLine, e.faultColumn) : 0;
    EXPECT_EQ(f.editor.caretPosition(), caret);
}

TEST_F(SubRipRulesTest, BlockRules)
{
    // The ';' is at column 9. The 'a' of badEndDigit is at 22 and the '-' of badMinutes at 21,
    // counted on from the end time's start at 18. shortEnd has 25 characters and noEnd 16, so
    // their too-short faults point one past the end, at 26 and 17.
    const QString badSeparator = QStringLiteral("00:00:01;000 --> 00:00:02,000");
    const QString shortEnd = QStringLiteral("00:00:01,000 --> 00:00:02");
    const QString noSpaces = QStringLiteral("00:00:01,000-->00:00:02,000");
    const QString tail = QStringLiteral("00:00:01,000 --> 00:00:02,000 X1:10 X2:20");
    const QString shortStart = QStringLiteral("1:00:01,000 --> 00:00:02,000");
    const QString lonelyHyphen = QStringLiteral("00:00:01,000 - 00:00:02,000");
    const QString twoSpaces = QStringLiteral("00:00:01,000  --> 00:00:02,000");
    const QString badEndDigit = QStringLiteral("00:00:01,000 --> 00:0a:02,000");
    const QString noEnd = QStringLiteral("00:00:01,000 -->");
    const QString zeroLine = QStringLiteral("00:00:00.000 --> 00:00:00.000");
    const QString badMinutes = QStringLiteral("00:00:01,000 --> 00:-1:09,000");
    const QString shortSeconds = QStringLiteral("00:00:1,000 --> 00:00:02,000");

    // The expected part gives lines, changes, records, message, fault line and fault column.
    // Changes are counted by repair step: noSpaces gives 2 in basic mode, one for each space put
    // in, but 1 in advanced mode, where the arrow is rebuilt in one step. shortStart gives 2, one
    // for the zero start and one for the arrow, which is then not at column 13.
    const BlockCase cases[] = {
        {"well formed", {"1", T1, "Hi", "", "2", T2, "Ho", "Ho2", "", "3", T3, "Ha"}, false,
         {{"1", T1, "Hi", "", "2", T2, "Ho", "Ho2", "", "3", T3, "Ha"}, 0, 3, {}, 0, 0}},
        {"well formed, advanced", {"1", T1, "Hi", "", "2", T2, "Ho"}, true,
         {{"1", T1, "Hi", "", "2", T2, "Ho"}, 0, 2, {}, 0, 0}},
        {"counter missing after empty line", {"1", T1, "Hi", "", T2, "Ho"}, false,
         {{"1", T1, "Hi", "", "2", T2, "Ho"}, 1, 2, {}, 0, 0}},
        {"counter and empty line missing after text", {"1", T1, "Hi", T2, "Ho"}, true,
         {{"1", T1, "Hi", "", "2", T2, "Ho"}, 2, 2, {}, 0, 0}},
        {"empty line missing", {"1", T1, "Hi", "2", T2, "Ho"}, false,
         {{"1", T1, "Hi", "", "2", T2, "Ho"}, 1, 2, {}, 0, 0}},
        {"the first block needs no empty line before it", {"Title", "1", T1, "Hi"}, false,
         {{"Title", "1", T1, "Hi"}, 0, 1, {}, 0, 0}},
        {"digits as text", {"1", T1, "2015", "", "2", T2, "42", "7"}, false,
         {{"1", T1, "2015", "", "2", T2, "42", "7"}, 0, 2, {}, 0, 0}},
        {"counter with leading zeros", {"001", T1, "Hi", "", "002", T2, "Ho"}, false,
         {{"001", T1, "Hi", "", "002", T2, "Ho"}, 0, 2, {}, 0, 0}},
        {"counter past 32 bits never fits", {"1", T1, "Hi", "", "4294967298", T2, "Ho"}, true,
         {{"1", T1, "Hi", "", "4294967298", T2, "Ho"}, 1, 2, {}, 0, 0}},
        // Each restart walks the earlier blocks again and counts their wrong
        // numbers again: 2 + 1, then 3 + 1, then 3.
        {"wrong numbers counted again on every restart", {"5", T1, "a", "6", T2, "b", "7", T3, "c"}, true,
         {{"5", T1, "a", "", "6", T2, "b", "", "7", T3, "c"}, 10, 3, {}, 0, 0}},
        {"spaces put around the arrow", {"1", noSpaces, "Hi"}, false, {{"1", T1, "Hi"}, 2, 1, {}, 0, 0}},
        {"arrow without spaces rebuilt", {"1", noSpaces, "Hi"}, true, {{"1", T1, "Hi"}, 1, 1, {}, 0, 0}},
        {"text after the end time, basic", {"1", tail, "Hi"}, false, {{"1", tail, "Hi"}, 0, 1, {}, 0, 0}},
        {"text after the end time gives a zero end", {"1", tail, "Hi"}, true,
         {{"1", "00:00:01,000 --> 00:00:00.000", "Hi"}, 1, 1, {}, 0, 0}},
        {"short start gets a zero start", {"1", shortStart, "Hi"}, true,
         {{"1", "00:00:00.000 --> 00:00:02,000", "Hi"}, 2, 1, {}, 0, 0}},
        {"arrow off by one rebuilt", {"1", twoSpaces, "Hi"}, true, {{"1", T1, "Hi"}, 1, 1, {}, 0, 0}},
        {"wrong separator", {"1", badSeparator, "Hi"}, false,
         {{"1", badSeparator, "Hi"}, 0, 0, faultText(2, badSeparator, "\";\"<>\".\""), 2, 9}},
        {"end time too short", {"1", T1, "Hi", "", "2", shortEnd, "Ho"}, false,
         {{"1", T1, "Hi", "", "2", shortEnd, "Ho"}, 0, 0, faultText(6, shortEnd, "Line too short!"), 6, 26}},
        {"bad digit in the end time", {"1", badEndDigit, "Hi"}, false,
         {{"1", badEndDigit, "Hi"}, 0, 0, faultText(2, badEndDigit, "\"a\" is not a number!"), 2, 22}},
        {"no arrow", {"1", lonelyHyphen, "Hi"}, false,
         {{"1", lonelyHyphen, "Hi"}, 0, 0, faultText(2, lonelyHyphen, "\" \"<>\"-\""), 2, 15}},
        {"arrow off by one", {"1", twoSpaces, "Hi"}, false,
         {{"1", twoSpaces, "Hi"}, 0, 0, faultText(2, twoSpaces, "\" \"<>\"-\""), 2, 14}},
        {"line ends inside the arrow", {"1", noEnd, "Hi"}, false,
         {{"1", noEnd, "Hi"}, 0, 0, faultText(2, noEnd, "Line too short!"), 2, 17}},
        // The repairs made before a fault stay and show in the report.
        {"repair before the fault", {"1", noSpaces, "Hi", "", "2", badSeparator, "Ho"}, false,
         {{"1", T1, "Hi", "", "2", badSeparator, "Ho"}, 2, 0, faultText(6, badSeparator, "\";\"<>\".\""), 6, 9}},
        // Without any block the line under the first line is taken as the
        // last block's time line.
        {"no block at all, advanced", {"Hello", "Hi"}, true,
         {{"Hello", zeroLine}, 2, 0, TooFew, 0, 0}},
        {"no block at all, basic", {"Hello", "Hi"}, false,
         {{"Hello", "Hi"}, 0, 0, faultText(2, "Hi", "Line too short!"), 2, 3}},
        // Counters put in near the end push the last lines down; the pass
        // follows them, so the third block is counted and its time line
        // checked.
        {"the pass covers the lines its counters push down", {"x", "", T1, "a", "", T2, "b", "", noSpaces, "c"},
         false, {{"x", "", "1", T1, "a", "", "2", T2, "b", "", "3", T1, "c"}, 5, 3, {}, 0, 0}},
        {"a pushed-down time line is reported", {"x", "", T1, "a", "", T2, "b", "", badMinutes, "c"}, false,
         {{"x", "", "1", T1, "a", "", "2", T2, "b", "", "3", badMinutes, "c"}, 3, 0,
          faultText(12, badMinutes, "\"-\" is not a number!"), 12, 21}},
        {"a pushed-down time line is rebuilt", {"x", "", T1, "a", "", T2, "b", "", shortSeconds, "c"}, true,
         {{"x", "", "1", T1, "a", "", "2", T2, "b", "", "3", "00:00:00.000 --> 00:00:02,000", "c"}, 5, 3, {}, 0, 0}},
        // A time line on the first line lacks its counter as one after an
        // empty line does.
        {"counter missing on the first line", {T1, "First", "", "2", T2, "B"}, false,
         {{"1", T1, "First", "", "2", T2, "B"}, 1, 2, {}, 0, 0}},
        {"counter missing on the first line, advanced", {T1, "First"}, true, {{"1", T1, "First"}, 1, 1, {}, 0, 0}},
    };

    EngineFixture &f = *s_first;
    for (const BlockCase &c : cases) {
        SCOPED_TRACE(c.name);
        prepare(f, c.input, c.advanced);
        VerifySubRipBlocks(f.engine);
        expectOutcome(f, c.expected);
    }
}

TEST_F(SubRipRulesTest, CounterOrderQuestion)
{
    // The second counter is 5 where 2 is due. The number is left in the text, so the lines equal
    // the input, yet it adds 1 to the changes in both modes.
    const QStringList input{"1", T1, "Hi", "", "5", T2, "Ho"};
    EngineFixture &f = *s_first;
    for (const bool advanced : {false, true}) {
        SCOPED_TRACE(advanced ? "advanced" : "basic");
        prepare(f, input, advanced);
        f.dialogs.answers = {Answer::Ok};
        VerifySubRipBlocks(f.engine);
        if (advanced) {
            EXPECT_TRUE(f.dialogs.shown.isEmpty());
            EXPECT_FALSE(f.store.CounterOrderAccepted);
        } else {
            ASSERT_EQ(f.dialogs.shown.size(), 1);
            EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Question);
            EXPECT_EQ(f.dialogs.shown[0].text, Question);
            EXPECT_TRUE(f.store.CounterOrderAccepted);
        }
        EXPECT_EQ(f.lines(), input);
        EXPECT_EQ(f.store.ChangeCount, 1);
        EXPECT_TRUE(f.store.VerificationPassed);
        EXPECT_EQ(f.store.RecordCount, 2);

        // The choice holds for the document: the next pass counts silently.
        prepare(f, input, advanced);
        // prepare has cleared the flag, so it is set here to what the first run left. In advanced
        // mode it stays false, because the mode alone keeps the question away.
        f.store.CounterOrderAccepted = !advanced;
        VerifySubRipBlocks(f.engine);
        EXPECT_TRUE(f.dialogs.shown.isEmpty());
        EXPECT_EQ(f.store.ChangeCount, 1);
    }
}

TEST_F(SubRipRulesTest, DeclinedCounterReportsItsLine)
{
    EngineFixture &f = *s_first;
    const QStringList input{"1", T1, "Hi", "", "5", T2, "Ho"};
    prepare(f, input, false);
    VerifySubRipBlocks(f.engine);
    const QStringList shown = f.dialogs.texts();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], Question);
    EXPECT_EQ(shown[1], faultText(5, "5", "<>\"2\""));
    EXPECT_EQ(f.editor.caretPosition(), offsetOf(f.editor.text(), 5, 1));
    EXPECT_FALSE(f.store.VerificationPassed);
    EXPECT_EQ(f.lines(), input);
}

TEST_F(SubRipRulesTest, QuestionBeforeARestartIsAskedOnce)
{
    EngineFixture &f = *s_first;
    prepare(f, {"1", T1, "a", "5", T2, "b", "3", T3, "c"}, false);
    // One answer is enough: the accepted flag outlives the restarts, so the 5 met again in passes
    // 2 and 3 is counted without a question.
    f.dialogs.answers = {Answer::Ok};
    VerifySubRipBlocks(f.engine);
    EXPECT_EQ(f.dialogs.texts(), QStringList{Question});
    EXPECT_EQ(f.lines(), (QStringList{"1", T1, "a", "", "5", T2, "b", "", "3", T3, "c"}));
    // Pass 1: question +1, empty line +1. Pass 2: +1 again, empty line +1.
    // Pass 3: +1.
    EXPECT_EQ(f.store.ChangeCount, 5);
    EXPECT_EQ(f.store.RecordCount, 3);
}

TEST_F(SubRipRulesTest, CountCheck)
{
    // Builds 120 lines for 9 and for 10 blocks; the last block takes up the rest. With 9 blocks,
    // 120 / 9 - 3 = 10 texts make blocks of 13 lines, eight of them fill 104, and the ninth has 14
    // texts. With 10 blocks, nine of 12 lines fill 108 and the tenth has 10 texts.
    const auto text = [](int blocks) {
        QStringList lines;
        for (int b = 1; b <= blocks; ++b) {
            lines << QString::number(b) << T1;
            const int textLines = b < blocks ? 120 / blocks - 3 : 120 - int(lines.size());
            for (int k = 0; k < textLines; ++k)
                lines << QStringLiteral("text");
            if (b < blocks)
                lines << QString();
        }
        return lines;
    };
    EngineFixture &nine = *s_first;
    EngineFixture &ten = *s_second;
    for (const bool advanced : {false, true}) {
        const QStringList nineBlocks = text(9);
        ASSERT_EQ(nineBlocks.size(), 120);
        prepare(nine, nineBlocks, advanced);
        // Caret and RecordCount get values other than those from prepare, to show that a count
        // failure changes neither. At 12 lines a block, 120 lines need 10 blocks, so 9 fail and 10
        // just pass.
        nine.editor.setCaretPosition(7);
        nine.store.RecordCount = 4;
        VerifySubRipBlocks(nine.engine);
        EXPECT_EQ(nine.dialogs.texts(), QStringList{TooFew});
        EXPECT_EQ(nine.dialogs.shown[0].icon, MessageIcon::Error);
        EXPECT_FALSE(nine.store.VerificationPassed);
        EXPECT_EQ(nine.store.RecordCount, 4);
        EXPECT_EQ(nine.editor.caretPosition(), 7);

        const QStringList tenBlocks = text(10);
        ASSERT_EQ(tenBlocks.size(), 120);
        prepare(ten, tenBlocks, advanced);
        VerifySubRipBlocks(ten.engine);
        EXPECT_TRUE(ten.dialogs.shown.isEmpty());
        EXPECT_TRUE(ten.store.VerificationPassed);
        EXPECT_EQ(ten.store.RecordCount, 10);
    }
}

// Spaces put around an arrow can make a time line fail the time-line test;
// after the next restart its counter is ordinary text and every later block
// is one place earlier.
TEST_F(SubRipRulesTest, RepairedTimeLineThatStopsBeingOne)
{
    ASSERT_TRUE(IsSubRipTimeLine(Fading));
    ASSERT_FALSE(IsSubRipTimeLine(FadingRepaired));
    const QStringList input{"1", T1, "a", "", "2", Fading, "b", "", "3", T3, "c", "4", T4, "d"};

    EngineFixture &declined = *s_first;
    prepare(declined, input, false);
    VerifySubRipBlocks(declined.engine);
    EXPECT_EQ(declined.dialogs.texts(), (QStringList{Question, faultText(9, "3", "<>\"2\"")}));
    EXPECT_EQ(declined.store.ChangeCount, 3);
    EXPECT_EQ(declined.editor.caretPosition(), offsetOf(declined.editor.text(), 9, 1));

    EngineFixture &accepted = *s_second;
    prepare(accepted, input, false);
    accepted.dialogs.answers = {Answer::Ok};
    VerifySubRipBlocks(accepted.engine);
    EXPECT_EQ(accepted.dialogs.texts(), QStringList{Question});
    EXPECT_EQ(accepted.lines(),
              (QStringList{"1", T1, "a", "", "2", FadingRepaired, "b", "", "3", T3, "c", "", "4", T4, "d"}));
    // The same three changes, then one each for the 3 and the 4, which now stand at blocks 2 and
    // 3.
    EXPECT_EQ(accepted.store.ChangeCount, 5);
    EXPECT_EQ(accepted.store.RecordCount, 3);
}

// A full store takes no more lines: the counter and the empty line are not
// put in, not counted, and the pass does not start over.
TEST_F(SubRipRulesTest, FullStoreTakesNoInsertion)
{
    QStringList lines;
    lines.reserve(MaxEntries);
    // Blocks of four lines leave 8 lines for the end, which works out when MaxEntries is a
    // multiple of 4; the size assertion guards this. Those 8 lines hold a block with no spaces
    // round its arrow, a block with no empty line above it and, last, a time line with no counter.
    const int goodBlocks = (MaxEntries - 8) / 4;
    for (int b = 1; b <= goodBlocks; ++b)
        lines << QString::number(b) << T1 << QStringLiteral("x") << QString();
    lines << QString::number(goodBlocks + 1) << QStringLiteral("00:00:01,000-->00:00:02,000") << "y"
          << "y2" << QString::number(goodBlocks + 2) << T2 << "z" << T3;
    ASSERT_EQ(lines.size(), MaxEntries);

    EngineFixture &f = *s_first;
    prepare(f, lines, true);
    VerifySubRipBlocks(f.engine);
    EXPECT_EQ(f.store.LineCount, MaxEntries);
    EXPECT_EQ(f.store.LineStore[MaxEntries - 6], T1);
    EXPECT_EQ(f.store.LineStore[MaxEntries - 5], "y");
    EXPECT_EQ(f.store.LineStore[MaxEntries - 4], "y2");
    EXPECT_EQ(f.store.LineStore[MaxEntries], T3);
    EXPECT_EQ(f.store.ChangeCount, 1); // only the rebuilt time line
    // The time line on the last line has no counter and none can be put in, so it makes no record.
    EXPECT_EQ(f.store.RecordCount, goodBlocks + 2);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// Blocks that all lack their empty line and carry a wrong number: block k+1
// restarts the pass after k + 1 wrong numbers and one empty line; the last
// pass counts all of them once more.
TEST_F(SubRipRulesTest, ManyRestartsCountInClosedForm)
{
    const qint64 blocks = 20000;
    QStringList lines;
    for (int b = 1; b <= blocks; ++b)
        lines << QString::number(b + 1) << T1 << QStringLiteral("text");

    EngineFixture &f = *s_first;
    prepare(f, lines, true);
    VerifySubRipBlocks(f.engine);
    // The pass that stops at block k + 1 adds k + 2 changes, for k from 1 to blocks - 1, and the
    // last pass adds one for each block. For 3 blocks this is 3 + 4 + 3 = 10, as in the BlockRules
    // table; for 20000 it is 200049998.
    const qint64 expected = (blocks - 1) * blocks / 2 + 2 * (blocks - 1) + blocks;
    EXPECT_EQ(f.store.ChangeCount, expected);
    EXPECT_EQ(f.store.LineCount, 4 * blocks - 1);
    EXPECT_EQ(f.store.RecordCount, blocks);
    EXPECT_TRUE(f.store.LineStore[4].isEmpty());
    EXPECT_EQ(f.store.LineStore[4 * blocks - 3], QString::number(blocks + 1));
}

TEST_F(SubRipRulesTest, ChangeCountStopsAtItsLimit)
{
    // For 80000 blocks the formula of the test above gives 3200199998, more than the 2147483647
    // that a qint32 holds. The count must stay at that limit instead of wrapping round, and the
    // blocks must still be counted to the end.
    QStringList lines;
    for (int b = 1; b <= 80000; ++b)
        lines << QString::number(b + 1) << T1;
    EngineFixture &f = *s_first;
    prepare(f, lines, true);
    VerifySubRipBlocks(f.engine);
    EXPECT_EQ(f.store.ChangeCount, std::numeric_limits<qint32>::max());
    EXPECT_EQ(f.store.RecordCount, 80000);
}

TEST_F(SubRipRulesTest, VerifySubtitleTrimsFirst)
{
    EngineFixture &f = *s_first;
    prepare(f, {" 1 ", T1 + "  ", "Hi", " ", "2", T2, "Ho"}, false);
    VerifySubtitle(f.engine);
    EXPECT_EQ(f.lines(), (QStringList{"1", T1, "Hi", "", "2", T2, "Ho"}));
    EXPECT_EQ(f.store.ChangeCount, 5);
    EXPECT_TRUE(f.store.VerificationPassed);
    EXPECT_EQ(f.store.RecordCount, 2);
}

// ---------------------------------------------------------------------------
// Comparison with the step-by-step version on generated texts.

class TextGenerator {
public:
    // The seed alone fixes the text, so a failing seed can be run again. How the distribution uses
    // the random numbers is left to the standard library, so another library may give other texts
    // for the same seed.
    explicit TextGenerator(unsigned seed) : m_random(seed) {}

    QStringList text()
    {
        QStringList lines;
        // The target is tested between blocks: the last block can run past it, and taking empty
        // lines off the end can bring the text below it again.
        const int target = pick(4, 40);
        if (chance(10))
            lines << QStringLiteral("Header");
        int block = 1;
        while (lines.size() < target) {
            addBlock(lines, block);
            ++block;
        }
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool chance(int percent) { return pick(1, 100) <= percent; }

    QString counter(int block)
    {
        // Values 5 to 12 give the right number, 8 in 13 on average. The others give one too high,
        // one too low but not negative, the right number with a zero in front, and two that do not
        // fit in 32 bits.
        switch (pick(0, 12)) {
        case 0:
            return QString::number(block + 1);
        case 1:
            return QString::number(std::max(0, block - 1));
        case 2:
            return QStringLiteral("0") + QString::number(block);
        case 3:
            return QStringLiteral("99999999999");
        case 4:
            // 4294967296 is 2 to the power of 32, so the low 32 bits of the sum equal block. A
            // pass that cut the number to 32 bits would take this wrong counter for a right one.
            return QString::number(block + 4294967296LL);
        default:
            return QString::number(block);
        }
    }

    QString timeLine()
    {
        static const QString variants[] = {
            T1,
            QStringLiteral("00:00:01.000 --> 00:00:02.000"),
            QStringLiteral("00:00:01,000-->00:00:02,000"),
            QStringLiteral("00:00:01,000 -->00:00:02,000"),
            QStringLiteral("00:00:01,000--> 00:00:02,000"),
            QStringLiteral("00:00:01,000 --> 00:00:02,000 X1:10 X2:20"),
            QStringLiteral("00:00:01,000 --> 00:00:02"),
            QStringLiteral("00:00:01;000 --> 00:00:02,000"),
            QStringLiteral("1:00:01,000 --> 00:00:02,000"),
            QStringLiteral("00:00:01,000 - 00:00:02,000"),
            QStringLiteral("00:00:01,000  --> 00:00:02,000"),
            QStringLiteral("00:00:01,000 --> 00:0a:02,000"),
            QStringLiteral("00:00:01,000 -->"),
            QStringLiteral("0:00:01,000 --> 0:00:02,000"),
            QStringLiteral("00:00:01,000 --> 00:00:02,000-"),
            Fading,
            QStringLiteral("00:00:01,000 -->00:00:02,000 b1-a.1b:>>-,.,a,b:b,:"),
        };
        // A faulty time line ends a basic run, so the large share of good lines is what lets runs
        // reach later blocks and restarts.
        if (chance(55))
            return T2;
        return variants[pick(0, int(std::size(variants)) - 1)];
    }

    QString textLine()
    {
        // 123 and 7 look like counters and are taken as such when a time line follows directly,
        // which happens if a block ends without an empty line and the next one has no counter.
        static const QString variants[] = {
            QStringLiteral("Hello"), QStringLiteral("Hi there"), QStringLiteral("123"),
            QStringLiteral("7"),     QStringLiteral("a:b"),      QStringLiteral("- Yes."),
        };
        return variants[pick(0, int(std::size(variants)) - 1)];
    }

    void addBlock(QStringList &lines, int block)
    {
        // The gaps made here call for insertions: a time line without a counter needs one, and a
        // second time line right under the first needs both a counter and an empty line.
        if (!chance(12))
            lines << counter(block);
        lines << timeLine();
        if (chance(6))
            lines << timeLine();
        const int texts = pick(0, 3) == 0 ? 0 : pick(1, 2);
        for (int k = 0; k < texts; ++k)
            lines << textLine();
        const int empties = chance(30) ? 0 : chance(85) ? 1 : pick(2, 3);
        for (int k = 0; k < empties; ++k)
            lines << QString();
    }

    std::mt19937 m_random;
};

struct Scenario {
    bool advanced;
    bool answerOk;
    bool acceptedBefore;
    int changesBefore;
};

void runOne(EngineFixture &f, const QStringList &lines, const Scenario &s, bool literal)
{
    prepare(f, lines, s.advanced);
    // prepare resets these fields and clears the answers, so the scenario's values must be set
    // after it.
    f.store.ChangeCount = s.changesBefore;
    f.store.ReportedChangeCount = 1;
    f.store.CounterOrderAccepted = s.acceptedBefore;
    if (s.answerOk)
        f.dialogs.answers = {Answer::Ok, Answer::Ok};
    if (literal)
        literalVerifySubRipBlocks(f.engine);
    else
        VerifySubRipBlocks(f.engine);
}

TEST_F(SubRipRulesTest, MatchesStepByStepPass)
{
    EngineFixture &fast = *s_first;
    EngineFixture &slow = *s_second;
    int faults = 0;
    int questions = 0;
    int insertions = 0;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        const QStringList lines = TextGenerator(seed).text();
        for (int variant = 0; variant < 4; ++variant) {
            // Bit 0 of variant picks the mode and bit 1 the answer, so the four variants cover
            // each pairing and 400 seeds give 1600 runs. Seeds divisible by 7 start with the
            // question already accepted. ChangeCount starts at 0, 1 or 2, which shows that a pass
            // adds to it and does not set it.
            const Scenario s{(variant & 1) != 0, (variant & 2) != 0, seed % 7 == 0, int(seed % 3)};
            SCOPED_TRACE(testing::Message() << "seed " << seed << " advanced " << s.advanced << " ok "
                                            << s.answerOk << "\n"
                                            << lines.join(QStringLiteral("\n")).toStdString());
            runOne(slow, lines, s, true);
            runOne(fast, lines, s, false);

            ASSERT_EQ(fast.lines(), slow.lines());
            EXPECT_EQ(fast.store.LineCount, slow.store.LineCount);
            EXPECT_EQ(fast.store.RecordCount, slow.store.RecordCount);
            EXPECT_EQ(fast.store.ChangeCount, slow.store.ChangeCount);
            EXPECT_EQ(fast.store.VerificationPassed, slow.store.VerificationPassed);
            EXPECT_EQ(fast.store.CounterOrderAccepted, slow.store.CounterOrderAccepted);
            EXPECT_EQ(fast.dialogs.texts(), slow.dialogs.texts());
            EXPECT_EQ(fast.editor.caretPosition(), slow.editor.caretPosition());
            EXPECT_EQ(fast.editor.text(), slow.editor.text());
            // Stops at the first run that differs; by then the EXPECT checks above have shown each
            // compared value that is wrong for it.
            if (HasFailure())
                return;

            faults += slow.store.VerificationPassed ? 0 : 1;
            questions += slow.dialogs.texts().contains(Question) ? 1 : 0;
            insertions += slow.store.LineCount - int(lines.size()) > 0 ? 1 : 0;
        }
    }
    // The generated texts must reach the interesting paths, or the
    // comparison proves little.
    EXPECT_GT(faults, 200);
    EXPECT_GT(questions, 100);
    EXPECT_GT(insertions, 400);
}

// Near the store's capacity the insertions stop part-way through the text;
// the restarts before that point and the skipped insertions after it must
// agree with the step-by-step pass too. Empty lines fill the store cheaply.
TEST_F(SubRipRulesTest, MatchesStepByStepPassAtCapacity)
{
    EngineFixture &fast = *s_first;
    EngineFixture &slow = *s_second;
    int filled = 0;
    int runs = 0;
    for (unsigned seed = 1; runs < 3; ++seed) {
        // The run that follows measures how many lines the tail needs. Its empty first line stands
        // in for the empty lines that later fill the store above the tail. Advanced repair stops
        // at no time line and asks no question, so the pass goes through the whole tail.
        const QStringList tail = TextGenerator(seed).text();
        // Leave room for about half of the lines the tail needs.
        runOne(fast, QStringList{QString()} + tail, {true, true, false, 0}, false);
        // One is taken off for that empty line. A tail of 20 lines that ends as 28 lines in the
        // store had 7 put in, which gives a room of 3, so the store is full before the tail has
        // what it needs. A tail with fewer than two insertions is passed over and does not count
        // as a run.
        const int room = (fast.store.LineCount - 1 - int(tail.size())) / 2;
        if (room < 1)
            continue;
        ++runs;
        QStringList lines;
        lines.reserve(MaxEntries);
        lines << QStringLiteral("Header");
        // The finished text has MaxEntries - room lines, so exactly that many insertions fit. With
        // so many empty lines there are far fewer blocks than one in 12 lines, so a run that
        // reaches its end fails the count check, and both passes must agree on that too.
        while (lines.size() < MaxEntries - tail.size() - room)
            lines << QString();
        lines << tail;
        const Scenario s{seed % 2 == 0, true, false, 0};
        SCOPED_TRACE(testing::Message() << "seed " << seed << " room " << room);
        runOne(slow, lines, s, true);
        runOne(fast, lines, s, false);

        ASSERT_EQ(fast.lines(), slow.lines());
        EXPECT_EQ(fast.store.RecordCount, slow.store.RecordCount);
        EXPECT_EQ(fast.store.ChangeCount, slow.store.ChangeCount);
        EXPECT_EQ(fast.store.VerificationPassed, slow.store.VerificationPassed);
        EXPECT_EQ(fast.dialogs.texts(), slow.dialogs.texts());
        EXPECT_EQ(fast.editor.caretPosition(), slow.editor.caretPosition());
        filled += slow.store.LineCount == MaxEntries ? 1 : 0;
    }
    // A run that ends below MaxEntries has not reached the point where insertions are refused, so
    // the comparison would miss its purpose.
    EXPECT_EQ(filled, runs);
}

} // namespace
} // namespace tolvane::test
