/*
 * Exercises the operations that stretch or shift subtitle times, the checks run on the values
 * typed for them, and the reports they give. A typical test loads start and end times in
 * milliseconds, runs one operation on the fixture's engine, then compares the records, the store's
 * counters, the dialogs shown and sometimes the editor text. The change count is a running total,
 * and the reported count catches up with it whenever a report is given, so a dialog names only the
 * difference. Shown dialogs pile up in the fixture, which is why the tests clear that list between
 * steps.
 */
#include "timing/MultiplyShift.h"
#include "timing/ChangeReport.h"

#include "document/NoSubtitleNotice.h"
#include "support/QtPrinters.h"
#include "timing/TimingFixture.h"

#include <limits>

using namespace tolvane;
using tolvane::test::TimedRecord;

namespace {

class MultiplyShiftTest : public test::TimingTest {};

TEST_F(MultiplyShiftTest, MultiplyRoundsHalfToEvenAndCountsWhatTheDocumentShows)
{
    // The records hold milliseconds in both bases; the base decides only what counts as a change.
    // With factor 1.001, 4400 becomes 4404 ms, which is frame 110.1 and so still 110, while 44000
    // becomes 44044 ms and moves from frame 1100 to 1101. Each start and end is counted
    // separately, hence 2 changes by frames but 4 by times.
    struct Case {
        const char *name;
        TimingBase base;
        double factor;
        QList<TimedRecord> before;
        QList<TimedRecord> after;
        int changes;
    };
    const Case cases[] = {
        // Frame 100 (4000 ms) becomes 4004 ms, still frame 100; frame 1000 becomes 1001.
        {"frames 1.001", TimingBase::Frames, 1.001, {{4000, 4400}, {40000, 44000}},
         {{4004, 4404}, {40040, 44044}}, 2},
        {"times 1.001", TimingBase::Times, 1.001, {{4000, 4400}, {40000, 44000}},
         {{4004, 4404}, {40040, 44044}}, 4},
        // 1.5, 4.5, 2.5 and 3.5 go to the even neighbour.
        {"halves up", TimingBase::Times, 1.5, {{1, 3}}, {{2, 4}}, 2},
        {"halves down", TimingBase::Times, 0.5, {{5, 7}}, {{2, 4}}, 2},
        // 25 fps: 1000 ms (frame 25) * 0.99 = 990 ms, frame 24.75 -> 25.
        {"frames unchanged", TimingBase::Frames, 0.99, {{1000, 1000}}, {{990, 990}}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        load(c.before, c.base);
        // Starting both counters at 3 shows that the operation adds to the total instead of
        // overwriting it, and that the dialog gives only the new changes. They are equal so that
        // nothing is pending before the call.
        fixture.store.ChangeCount = 3;
        fixture.store.ReportedChangeCount = 3;
        fixture.dialogs.shown.clear();
        Multiply(fixture.engine, c.factor);
        expectRecords(c.after);
        EXPECT_EQ(fixture.store.ChangeCount, 3 + c.changes);
        EXPECT_EQ(fixture.store.ReportedChangeCount, fixture.store.ChangeCount);
        const QString report = c.changes > 0 ? madeChanges(c.changes) : fixture.texts.text(TextKey::E32);
        EXPECT_EQ(shown(), QStringList{report});
        // The flag must be down again once the operation returns, also when no change was counted.
        EXPECT_FALSE(fixture.store.ProgrammaticUpdate);
    }
}

TEST_F(MultiplyShiftTest, MultiplyWritesTheEditorText)
{
    load({{1000, 2000}, {4000, 6000}});
    Multiply(fixture.engine, 2.0);
    // The editor shows frames at 25 fps: 1000 ms doubled is 2000 ms, frame 50, and 6000 ms doubled
    // is 12000 ms, frame 300. Lines are joined by CR LF with none after the last.
    EXPECT_EQ(fixture.editor.text(), QStringLiteral("{50}{100}1\r\n{200}{300}2"));
}

TEST_F(MultiplyShiftTest, LargeTimesBlockOnlyGrowingFactorsAndIncrease)
{
    // One past the limit is enough, and a single such end time blocks the whole document: the
    // small times in the first record stay put too.
    const qint32 large = LargeTimeLimit + 1;
    load({{1000, 2000}, {3000, large}});
    Multiply(fixture.engine, 1.5);
    // A factor of exactly 1 is as silent as the blocked 1.5, whereas the blocked increase below
    // does give a message.
    Multiply(fixture.engine, 1.0);
    expectRecords({{1000, 2000}, {3000, large}});
    EXPECT_TRUE(shown().isEmpty());

    Increase(fixture.engine, 40);
    expectRecords({{1000, 2000}, {3000, large}});
    EXPECT_EQ(shown(), QStringList{fixture.texts.text(TextKey::E32)});
    EXPECT_EQ(fixture.store.ChangeCount, 0);

    fixture.dialogs.shown.clear();
    Multiply(fixture.engine, 0.5);
    // Integer division gives the expected value here only because the lower neighbour of the tie
    // is even.
    expectRecords({{500, 1000}, {1500, large / 2}}); // 50000000.5 -> even
    EXPECT_EQ(fixture.store.ChangeCount, 4);
}

TEST_F(MultiplyShiftTest, MultiplierExitCheckKeepsTheLastGoodFactor)
{
    // Both ends of the range, 0.5 and 2, are accepted. NaN compares false with everything, so a
    // check that only rejects values below 0.5 or above 2 would let it through; the condition has
    // to require being inside the range.
    struct Case {
        double typed;
        bool accepted;
    };
    const Case cases[] = {{0.5, true},  {2.0, true}, {1.25, true}, {2.5, false}, {0.49, false},
                          {-1.0, false}, {std::numeric_limits<double>::quiet_NaN(), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        fixture.dialogs.shown.clear();
        // The fallback of 1.1 equals none of the typed values, so a restored factor can't be
        // mistaken for one that was left alone.
        fixture.store.LastMultiplier = 1.1;
        fixture.store.Multiplier = c.typed;
        EXPECT_EQ(MultiplierExitCheck(fixture.engine), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(fixture.store.Multiplier, c.typed);
            EXPECT_EQ(fixture.store.LastMultiplier, c.typed);
            EXPECT_TRUE(shown().isEmpty());
        } else {
            EXPECT_EQ(fixture.store.Multiplier, 1.1);
            EXPECT_EQ(shown(), QStringList{QStringLiteral("The multiplying value should be between 0.5 and 2 !")});
        }
    }
}

TEST_F(MultiplyShiftTest, ShiftValueExitCheckNamesTheLimitInTheCurrentUnit)
{
    // The value is in milliseconds whichever unit is chosen, and 0 and 10000000 are both allowed.
    // Only the limit in the message is converted: 10000000 ms at 25 fps is 250000 frames, at
    // 23.976 fps 239760.
    struct Case {
        ValueUnit units;
        double rate;
        qint32 value;
        const char *message; // empty: accepted
    };
    constexpr ValueUnit F = ValueUnit::Frames, T = ValueUnit::Time;
    const Case cases[] = {
        {F, 25.0, 10000000, ""},
        {T, 25.0, 0, ""},
        {F, 25.0, 10000001, "The increase/decrease value is not in [0..250000] !"},
        {F, 23.976, -1, "The increase/decrease value is not in [0..239760] !"},
        {T, 25.0, 10000001, "The increase/decrease value is not in [0..10000000] !"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        fixture.dialogs.shown.clear();
        fixture.store.ValueUnits = c.units;
        fixture.store.FrameRate = c.rate;
        fixture.store.LastShiftValue = 80;
        fixture.store.ShiftValue = c.value;
        const bool accepted = ShiftValueExitCheck(fixture.engine);
        EXPECT_EQ(accepted, *c.message == '\0');
        if (accepted) {
            EXPECT_EQ(fixture.store.LastShiftValue, c.value);
            EXPECT_TRUE(shown().isEmpty());
        } else {
            EXPECT_EQ(fixture.store.ShiftValue, 80);
            EXPECT_EQ(shown(), QStringList{QString::fromLatin1(c.message)});
        }
    }
}

TEST_F(MultiplyShiftTest, BoxValuesConvertWithTheFrameRate)
{
    fixture.store.FrameRate = 25.0;
    fixture.store.ValueUnits = ValueUnit::Frames;
    // In frame units the box holds frames and the store milliseconds: 50 * 1000 / 25 = 2000. Going
    // back, ties go to the even frame, so 60 ms and 100 ms both give 2.
    EXPECT_EQ(msFromBoxValue(fixture.store, 50), 2000);
    EXPECT_EQ(boxValueFromMs(fixture.store, 2000), 50);
    EXPECT_EQ(boxValueFromMs(fixture.store, 60), 2); // 1.5 -> 2
    EXPECT_EQ(boxValueFromMs(fixture.store, 100), 2); // 2.5 -> 2
    // In time units the box value already is milliseconds and passes through unchanged both ways.
    fixture.store.ValueUnits = ValueUnit::Time;
    EXPECT_EQ(msFromBoxValue(fixture.store, 2000), 2000);
    EXPECT_EQ(boxValueFromMs(fixture.store, 2000), 2000);
}

TEST_F(MultiplyShiftTest, IncreaseAndDecreaseCountEveryValue)
{
    // 10 ms moves no frame at 25 fps, yet every value counts.
    load({{1000, 2000}, {3000, 4000}});
    Increase(fixture.engine, 10);
    expectRecords({{1010, 2010}, {3010, 4010}});
    EXPECT_EQ(fixture.store.ChangeCount, 4);
    EXPECT_EQ(shown(), QStringList{madeChanges(4)});

    fixture.dialogs.shown.clear();
    // This brings the first start to exactly 0, the lowest value allowed. A null string means the
    // decrease was not refused.
    EXPECT_TRUE(Decrease(fixture.engine, 1010).isNull());
    expectRecords({{0, 1000}, {2000, 3000}});
    EXPECT_EQ(fixture.store.ChangeCount, 8);
    // The total is now 8, but 4 of those were reported after the increase, so the dialog again
    // says 4.
    EXPECT_EQ(shown(), QStringList{madeChanges(4)});
    EXPECT_EQ(fixture.editor.text(), QStringLiteral("{0}{25}1\r\n{50}{75}2"));
}

TEST_F(MultiplyShiftTest, ZeroAmountDoesNothing)
{
    load({{1000, 2000}});
    Increase(fixture.engine, 0);
    EXPECT_TRUE(Decrease(fixture.engine, 0).isNull());
    expectRecords({{1000, 2000}});
    EXPECT_TRUE(shown().isEmpty());
    // With an amount of zero the editor text isn't even rewritten, and no "no change" report
    // appears.
    EXPECT_EQ(fixture.editor.setTextCount(), 0);
}

TEST_F(MultiplyShiftTest, DecreaseRefusesToMakeTheFirstStartNegative)
{
    // The first start is the largest usable decrease; the returned text gives it in the current
    // unit, the same number as in the dialog.
    struct Case {
        ValueUnit units;
        qint32 firstStart;
        const char *usable;
    };
    // Frames are rounded down: 3030 ms is 75.75 frames, and 76 would be too much.
    constexpr ValueUnit F = ValueUnit::Frames, T = ValueUnit::Time;
    const Case cases[] = {{F, 3000, "75"}, {F, 3030, "75"}, {T, 3000, "3000"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.usable);
        load({{c.firstStart, 6000}, {7000, 8000}});
        fixture.store.ValueUnits = c.units;
        fixture.store.ShiftValue = 5000;
        fixture.dialogs.shown.clear();
        EXPECT_EQ(Decrease(fixture.engine, 5000), QString::fromLatin1(c.usable));
        // The refused 5000 is replaced by the exact start in milliseconds, not by the rounded
        // frame: for 3030 the text says 75 frames, which is 3000 ms, but the store keeps 3030.
        EXPECT_EQ(fixture.store.ShiftValue, c.firstStart);
        expectRecords({{c.firstStart, 6000}, {7000, 8000}});
        EXPECT_EQ(fixture.store.ChangeCount, 0);
        EXPECT_EQ(shown(), QStringList{QStringLiteral("The maximum value which can be used so that\r\nthe frames "
                                                      "couldn't become negative is ")
                                       + QString::fromLatin1(c.usable) + QStringLiteral("\r\nPlease try again")});
    }
}

TEST_F(MultiplyShiftTest, ChangeReportCountsOnlyWhatWasNotReported)
{
    fixture.store.ChangeCount = 7;
    fixture.store.ReportedChangeCount = 4;
    // The first call reports 7 - 4 = 3 and brings the reported count up to 7, so the second finds
    // nothing left.
    ChangeReport(fixture.engine);
    ChangeReport(fixture.engine);
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("I've made 3 changes"), QStringLiteral("No change")}));
    EXPECT_EQ(fixture.store.ReportedChangeCount, 7);
}

TEST_F(MultiplyShiftTest, NoSubtitleNoticeShowsOnlyForAQuickSecondCall)
{
    // The times are passed in, so the gaps are exact: 60 s is silent, 864 ms shows the notice, 865
    // ms is silent again.
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(1);
    fixture.store.LastNoSubtitleNotice = start.addSecs(-60);
    NoSubtitleNotice(fixture.engine, start);
    EXPECT_TRUE(shown().isEmpty());
    NoSubtitleNotice(fixture.engine, start.addMSecs(864));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Please load a subtitle!")});
    NoSubtitleNotice(fixture.engine, start.addMSecs(864 + 865));
    EXPECT_EQ(shown().size(), 1);
    // A silent call also stores its time, so the next gap is measured from the latest call and not
    // from the last notice shown.
    EXPECT_EQ(fixture.store.LastNoSubtitleNotice, start.addMSecs(864 + 865));
}

TEST_F(MultiplyShiftTest, OperationsWithoutDocumentOnlyGiveTheNotice)
{
    // An old notice time keeps the first Multiply silent. The three calls after it follow at once,
    // so each one shows the notice.
    fixture.store.LastNoSubtitleNotice = QDateTime::currentDateTimeUtc().addSecs(-60);
    Multiply(fixture.engine, 1.5);
    EXPECT_TRUE(shown().isEmpty());
    Multiply(fixture.engine, 1.5);
    Increase(fixture.engine, 40);
    // Null is returned here as well, so it doesn't prove that the times were shifted.
    EXPECT_TRUE(Decrease(fixture.engine, 40).isNull());
    EXPECT_EQ(shown(), QStringList(3, QStringLiteral("Please load a subtitle!")));
    EXPECT_EQ(fixture.store.ChangeCount, 0);
    EXPECT_EQ(fixture.editor.setTextCount(), 0);
}

} // namespace

namespace {

TEST(RetimingValues, ReinitializationEmptiesTheBoxesButKeepsTheRates)
{
    test::EngineFixture f;
    DocumentStore &store = f.store;
    store.Multiplier = 1.5;
    store.LastMultiplier = 1.5;
    store.ShiftValue = 400;
    store.LastShiftValue = 400;
    store.FrameRate = store.AppliedFrameRate = 30.0;
    // The last accepted values outlive the reset, and these are what the exit checks fall back to
    // when a typed value is rejected.
    store.Reinitialization();
    EXPECT_EQ(store.Multiplier, 1.0);
    EXPECT_EQ(store.ShiftValue, 0);
    EXPECT_EQ(store.LastMultiplier, 1.5);
    EXPECT_EQ(store.LastShiftValue, 400);
    EXPECT_EQ(store.FrameRate, 30.0);
    EXPECT_EQ(store.AppliedFrameRate, 30.0);
}

} // namespace
