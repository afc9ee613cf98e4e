#include "document/TimeValues.h"

#include <gtest/gtest.h>

#include <vector>

#include <cmath>

using namespace tolvane;

TEST(TimeValues, FormatTime)
{
    struct Case {
        quint32 ms;
        bool comma;
        const char *expected;
    } cases[] = {
        {0, true, "00:00:00,000"},
        {0, false, "00:00:00.000"},
        {3723004, true, "01:02:03,004"},
        {25u * 3600000u, true, "25:00:00,000"},   // hours run on past 24
        {86399999, true, "23:59:59,999"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatTime(c.ms, c.comma), QString::fromLatin1(c.expected)) << c.ms;
}

TEST(TimeValues, ParseTimeTextReadsFixedPositions)
{
    EXPECT_EQ(ParseTimeText(u"01:02:03,004"), 3723004);
    EXPECT_EQ(ParseTimeText(u"01:02:03.004"), 3723004);
    EXPECT_EQ(ParseTimeText(u"99x99x99x999"), 99 * 3600000LL + 99 * 60000 + 99 * 1000 + 999);
    // A short text reads its missing positions as zero instead of running off the end.
    EXPECT_EQ(ParseTimeText(u"01:02"), 3720000);
}

TEST(TimeValues, ParseDecimal)
{
    struct Case {
        const char16_t *text;
        double expected;
    } cases[] = {
        {u"23,976", 23.976}, {u"23.976", 23.976}, {u"25", 25.0},     {u".5", 0.5},
        {u".", 0.0},         {u"", -7.0},         {u"2.3.4", -7.0},  {u"25 fps", -7.0},
        {u"-1", -7.0},       {u"007", 7.0},       {u"29,97", 29.97},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(ParseDecimal(QStringView(c.text), -7.0), c.expected) << QString::fromUtf16(c.text).toStdString();
}

TEST(TimeValues, IsDigitsOnlyAndCountOccurrences)
{
    EXPECT_FALSE(IsDigitsOnly(u""));
    EXPECT_FALSE(IsDigitsOnly(u"12a"));
    EXPECT_TRUE(IsDigitsOnly(u"007"));
    EXPECT_EQ(CountOccurrences(u"|", u"a|b|c"), 2);
    EXPECT_EQ(CountOccurrences(u"aa", u"aaaa"), 2);
    EXPECT_EQ(CountOccurrences(u"aa", u"aaa"), 1);
    EXPECT_EQ(CountOccurrences(u"", u"abc"), 0);
}

// At a whole frame rate the conversions take integers; they must give what
// the formula in extended precision gives: every half, both signs, the
// largest values taken that way and the first ones past them, and rates up
// to the largest whole one.
TEST(TimeValues, WholeRateConversionsAgreeWithTheFormula)
{
    const auto formulaFrames = [](qint64 ms, double rate) {
        return roundHalfEven(static_cast<long double>(ms) * rate / 1000.0L);
    };
    const auto formulaMs = [](qint64 frames, double rate) {
        return roundHalfEven(static_cast<long double>(frames) * 1000.0L / rate);
    };
    const qint64 edge = qint64(1) << 40;
    std::vector<qint64> values;
    for (qint64 v = -3000; v <= 3000; ++v)
        values.push_back(v);
    for (const qint64 v : {edge - 1, edge, edge + 1, qint64(2147483647), qint64(4294967295), qint64(359999999)}) {
        values.push_back(v);
        values.push_back(-v);
    }
    quint64 state = 1;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        values.push_back(qint64(state >> 22) - (qint64(1) << 41));
    }
    for (const double rate : {1.0, 7.0, 24.0, 25.0, 30.0, 48.0, 50.0, 60.0, 120.0, 999999.0, 1000000.0}) {
        for (const qint64 v : values) {
            ASSERT_EQ(framesFromMs(v, rate), formulaFrames(v, rate)) << v << " ms at " << rate;
            ASSERT_EQ(msFromFrames(v, rate), formulaMs(v, rate)) << v << " frames at " << rate;
        }
    }
}

TEST(TimeValues, FrameConversionsRoundHalfToEven)
{
    EXPECT_EQ(roundHalfEven(0.5L), 0);
    EXPECT_EQ(roundHalfEven(1.5L), 2);
    EXPECT_EQ(roundHalfEven(2.5L), 2);
    EXPECT_EQ(roundHalfEven(-2.5L), -2);
    // 20 ms at 25 fps is exactly half a frame: rounds to the even frame 0;
    // 60 ms is 1.5 frames: rounds to 2.
    EXPECT_EQ(framesFromMs(20, 25.0), 0);
    EXPECT_EQ(framesFromMs(60, 25.0), 2);
    EXPECT_EQ(framesFromMs(1000, 25.0), 25);
    EXPECT_EQ(msFromFrames(110, 25.0), 4400);
    EXPECT_EQ(msFromFrames(1, 23.976), 42);
    EXPECT_EQ(msFromFrames(24, 23.976), 1001);
    // Every frame survives a trip through milliseconds at common rates.
    for (double rate : {23.976, 25.0, 29.97, 30.0, 59.94}) {
        for (qint64 frame = 0; frame < 5000; frame += 7)
            ASSERT_EQ(framesFromMs(msFromFrames(frame, rate), rate), frame) << rate;
    }
}

TEST(TimeValues, FormatAnyTimeWritesEveryHourDigitAndTheSign)
{
    struct Case {
        qint64 ms;
        QChar point;
        const char *text;
    } cases[] = {
        {0, u',', "00:00:00,000"},
        {3723004, u'.', "01:02:03.004"},
        {qint64(TimeTextLimit), u',', "100:00:00,000"},
        {-7250, u',', "-00:00:07,250"},
        {qint64(0xFFFFFFFFu), u'.', "1193:02:47.295"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FormatAnyTime(c.ms, c.point), QLatin1String(c.text)) << c.ms;
        if (c.ms >= 0 && c.ms < qint64(TimeTextLimit))
            EXPECT_EQ(FormatAnyTime(c.ms, c.point), FormatTime(quint32(c.ms), c.point == u','));
    }
}
