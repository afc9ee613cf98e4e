#include "timing/FrameRateBoxes.h"

#include "document/TimeValues.h"
#include "support/QtPrinters.h"
#include "timing/TimingFixture.h"

using namespace tolvane;

namespace {

class FrameRateBoxesTest : public test::TimingTest {};

TEST_F(FrameRateBoxesTest, FilmRateIsTakenWhileTyping)
{
    DocumentStore &store = fixture.store;
    struct Case {
        const char16_t *text;
        bool showRate; // the box shows FrameRate again
        double rate;
    };
    // Replacing the text by typing 7 then 0, then a decimal rate with a comma.
    const Case cases[] = {
        {u"7", true, 7.0}, {u"70", true, 7.0}, {u"", false, 7.0},    {u"29", true, 29.0},
        {u"29,", false, 29.0}, {u"29,9", true, 29.9}, {u"0", true, 29.9},
        {u"2a", true, 25.0}, // no decimal text: the default rate
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(ChooseFrameRateTextChanged(store, QStringView(c.text)), c.showRate);
        EXPECT_EQ(store.FrameRate, c.rate);
    }
    EXPECT_EQ(store.AppliedFrameRate, 25.0); // nothing is applied before the box is left
    ChooseFrameRateEscape(store);
    EXPECT_EQ(store.FrameRate, 25.0);
}

TEST_F(FrameRateBoxesTest, LeavingTheFilmRateBoxAppliesTheRate)
{
    // {1000}{1025} and {2000}{2050} at 25 fps.
    load({{40000, 41000}, {80000, 82000}});
    fixture.store.FirstPointLine = 2;
    EXPECT_TRUE(ChooseFrameRateExitCheck(fixture.engine, u"23,976"));
    expectRecords({{41708, 42751}, {83417, 85502}});
    EXPECT_EQ(fixture.store.AppliedFrameRate, 23.976);
    EXPECT_EQ(fixture.store.FirstPointLine, 1);
    EXPECT_EQ(fixture.store.SecondPointValue, 83417);

    // The same rate again, or one outside 1..60: nothing moves, no red.
    EXPECT_FALSE(ChooseFrameRateExitCheck(fixture.engine, u"23.976"));
    EXPECT_FALSE(ChooseFrameRateExitCheck(fixture.engine, u"61"));
    expectRecords({{41708, 42751}, {83417, 85502}});
    EXPECT_EQ(fixture.store.ChangeCount, 0);
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(FrameRateBoxesTest, EmptiedFilmRateBoxStillRescalesTheRateTypedBefore)
{
    load({{10000, 12000}}); // {250}{300}
    ChooseFrameRateTextChanged(fixture.store, u"50");
    ChooseFrameRateTextChanged(fixture.store, u"");
    EXPECT_TRUE(ChooseFrameRateExitCheck(fixture.engine, u""));
    EXPECT_EQ(fixture.store.AppliedFrameRate, 50.0);
    // The frame numbers the editor shows still hold.
    EXPECT_EQ(framesFromMs(fixture.store.RecordStart[1], 50.0), 250);
    EXPECT_EQ(framesFromMs(fixture.store.RecordEnd[1], 50.0), 300);
}

TEST_F(FrameRateBoxesTest, TargetRateBoxKeepsFilmRatesAsItIsTyped)
{
    TargetRateBox box;
    struct Case {
        const char16_t *text;
        double shown;
    };
    const Case cases[] = {
        {u"3", 3.0}, {u"30", 30.0}, {u"300", 30.0}, {u"2x4", 24.0}, {u"24.", 24.0}, {u"0", 24.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(ChangeFrameRateTextChanged(box, QStringView(c.text)), c.shown);
        EXPECT_EQ(box.LastTargetFrameRate, c.shown);
    }
    // 3 typed and the box left: the remembered last rate is already 3, so it stays.
    ChangeFrameRateTextChanged(box, u"3");
    EXPECT_EQ(TargetFrameRateExitCheck(box, 3.0), 3.0);
}

} // namespace
