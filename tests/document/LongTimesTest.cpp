#include "commands/VerificationCycle.h"
#include "document/FormSwitch.h"
#include "document/TimeValues.h"
#include "timing/TransformPoints.h"
#include "timing/TwoPointTransform.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::test::EngineFixture;

namespace {

QString pastLimit(const EngineFixture &f, int record)
{
    return f.texts.text(TextKey::E65) + QLatin1Char(' ') + QString::number(record);
}

// A document loaded from text in the given form, through the verification
// cycle, at 25 frames per second.
void loadText(EngineFixture &f, const QString &text, TimingBase base)
{
    f.store.DocumentLoaded = true;
    f.store.JustLoaded = true;
    f.store.Kind = base == TimingBase::Frames ? SubtitleKind::MicroDvd : SubtitleKind::SubRip;
    f.store.Base = base;
    f.store.FrameRate = 25.0;
    f.store.AppliedFrameRate = 25.0;
    f.editor.setText(text);
}

} // namespace

// Hours run on past 24 with two digits; 99:59:59,999 is the last time text.
TEST(LongTimes, FormatTimeKeepsCountingHours)
{
    struct Case {
        quint32 ms;
        bool comma;
        const char *expected;
    } cases[] = {
        {86399999, true, "23:59:59,999"},
        {86400000, true, "24:00:00,000"},
        {86402187, true, "24:00:02,187"},
        {25u * 3600000u, false, "25:00:00.000"},
        {171798680, true, "47:43:18,680"},
        {TimeTextLimit - 1, true, "99:59:59,999"},
        {TimeTextLimit - 1, false, "99:59:59.999"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatTime(c.ms, c.comma), QString::fromLatin1(c.expected)) << c.ms;
}

// MicroDVD frames at 25 fps switched to SubRip form: times past 24 hours are
// written as they are, a time of 100 hours or more refuses the switch and
// leaves the document as it was.
TEST(LongTimes, FramesToTimesInTheFormSwitch)
{
    struct Case {
        const char *microDvd;
        const char *subRip; // nullptr: refused
        int record;         // named by the refusal
    } cases[] = {
        {"{2159909}{2160054}A",
         "1\r\n23:59:56,360 --> 24:00:02,160\r\nA\r\n", 0},
        {"{100}{200}A\r\n{2147483}{4294967}B",
         "1\r\n00:00:04,000 --> 00:00:08,000\r\nA\r\n\r\n2\r\n23:51:39,320 --> 47:43:18,680\r\nB\r\n", 0},
        {"{8999000}{8999999}A", "1\r\n99:59:20,000 --> 99:59:59,960\r\nA\r\n", 0},
        {"{100}{200}A\r\n{8999000}{9000000}B", nullptr, 2},
        {"{9000000}{9000025}A\r\n{9000050}{9000075}B", nullptr, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.microDvd);
        EngineFixture f;
        const QString text = QString::fromLatin1(c.microDvd);
        loadText(f, text, TimingBase::Frames);
        ASSERT_TRUE(TextInLines(f.engine));
        f.dialogs.shown.clear();
        checkFormButton(f.engine, TimingBase::Times);
        if (c.subRip) {
            EXPECT_EQ(f.store.Base, TimingBase::Times);
            EXPECT_EQ(f.editor.text(), QString::fromLatin1(c.subRip));
            EXPECT_TRUE(f.dialogs.shown.isEmpty());
        } else {
            EXPECT_EQ(f.store.Base, TimingBase::Frames);
            EXPECT_EQ(f.store.CheckedFormButton, TimingBase::Frames);
            EXPECT_EQ(f.editor.text(), text);
            EXPECT_FALSE(f.store.TextEdited);
            EXPECT_EQ(f.dialogs.texts(), QStringList{pastLimit(f, c.record)});
        }
    }
}

// SubRip times past 24 hours and up to 99:59:59,999 survive the verification
// cycle and convert to frames; a repair that would end a record at 100 hours
// or more fails the cycle and leaves the text alone.
TEST(LongTimes, TimesThroughTheCycleAndToFrames)
{
    struct Case {
        const char *subRip;
        const char *microDvd; // nullptr: the cycle fails
        int record;
    } cases[] = {
        {"1\r\n23:59:56,437 --> 24:00:02,187\r\nA\r\n\r\n2\r\n24:00:03,000 --> 24:00:04,000\r\nB\r\n",
         "{2159911}{2160055}A\r\n{2160075}{2160100}B", 0},
        {"1\r\n99:59:58,000 --> 99:59:59,999\r\nA\r\n", "{8999950}{9000000}A", 0},
        // Minutes are read as two digits whatever their value.
        {"1\r\n99:59:58,000 --> 99:60:00,000\r\nA\r\n", nullptr, 1},
        // The last record's end is repaired to start + 3 s.
        {"1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n99:59:59,000 --> 99:59:58,000\r\nB\r\n", nullptr, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.subRip);
        EngineFixture f;
        const QString text = QString::fromLatin1(c.subRip);
        loadText(f, text, TimingBase::Times);
        const bool passed = TextInLines(f.engine);
        EXPECT_EQ(f.editor.text(), text);
        if (!c.microDvd) {
            EXPECT_FALSE(passed);
            EXPECT_EQ(f.dialogs.texts(), QStringList{pastLimit(f, c.record)});
            continue;
        }
        ASSERT_TRUE(passed);
        EXPECT_TRUE(f.dialogs.shown.isEmpty());
        checkFormButton(f.engine, TimingBase::Frames);
        EXPECT_EQ(f.editor.text(), QString::fromLatin1(c.microDvd));
    }
}

// The point boxes in time units: time texts past 24 hours are shown and
// taken as they are; a point of 100 hours or more keeps them in frames.
TEST(LongTimes, PointBoxesInTimeUnits)
{
    struct Case {
        qint64 first;
        qint64 second;
        bool fits;
        int record; // named when it does not fit
    } cases[] = {
        {86396437, 86402187, true, 0},
        {0, TimeTextLimit - 1, true, 0},
        {0, TimeTextLimit, false, 7},
        {TimeTextLimit, TimeTextLimit + 1000, false, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.second);
        EngineFixture f;
        f.store.ValueUnits = ValueUnit::Time;
        f.store.FirstPointValue = c.first;
        f.store.SecondPointValue = c.second;
        f.store.FirstPointLine = 3;
        f.store.SecondPointLine = 7;
        EXPECT_EQ(pointsFitTimeText(f.engine), c.fits);
        if (c.fits) {
            EXPECT_TRUE(f.dialogs.shown.isEmpty());
            EXPECT_EQ(pointText(f.store, TransformPoint::First, true), FormatTime(quint32(c.first), true));
            EXPECT_EQ(pointText(f.store, TransformPoint::Second, true), FormatTime(quint32(c.second), true));
        } else {
            EXPECT_EQ(f.dialogs.texts(), QStringList{pastLimit(f, c.record)});
        }
    }
    EngineFixture f;
    f.store.ValueUnits = ValueUnit::Time;
    f.store.FirstPointValue = 86396437;
    EXPECT_EQ(pointText(f.store, TransformPoint::First, true), QStringLiteral("23:59:56,437"));
    f.store.FirstPointValue = 86402187;
    EXPECT_EQ(pointText(f.store, TransformPoint::First, true), QStringLiteral("24:00:02,187"));
    for (const char16_t *typed : {u"24:00:02,187", u"99:59:59,999"}) {
        EXPECT_EQ(PointExitCheck(f.store, TransformPoint::First, typed, true), QString::fromUtf16(typed));
        EXPECT_EQ(f.store.FirstPointValue, ParseTimeText(typed));
    }
}

// A transform in SubRip form whose result reaches 100 hours is refused
// and leaves records, text and change count as they were.
TEST(LongTimes, TransformInSubRipForm)
{
    struct Case {
        qint64 secondValue; // record 2 starts here; record 3 follows it
        const char *after;  // nullptr: refused
    } cases[] = {
        {24LL * 3600000, "1\r\n00:00:00,000 --> 12:00:00,000\r\nA\r\n\r\n2\r\n24:00:00,000 --> 36:00:00,000\r\nB\r\n"
                         "\r\n3\r\n48:00:00,000 --> 60:00:00,000\r\nC\r\n"},
        {143999998, "1\r\n00:00:00,000 --> 19:59:59,999\r\nA\r\n\r\n2\r\n39:59:59,998 --> 59:59:59,997\r\nB\r\n"
                    "\r\n3\r\n79:59:59,996 --> 99:59:59,995\r\nC\r\n"},
        {40LL * 3600000, nullptr},
    };
    const QString text = QStringLiteral("1\r\n00:00:00,000 --> 00:00:01,000\r\nA\r\n\r\n2\r\n00:00:02,000 --> "
                                        "00:00:03,000\r\nB\r\n\r\n3\r\n00:00:04,000 --> 00:00:05,000\r\nC\r\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.secondValue);
        EngineFixture f;
        loadText(f, text, TimingBase::Times);
        ASSERT_TRUE(TextInLines(f.engine));
        f.dialogs.shown.clear();
        f.store.FirstPointLine = 1;
        f.store.FirstPointValue = 0;
        f.store.SecondPointLine = 2;
        f.store.SecondPointValue = c.secondValue;
        const TransformResult result = TwoPointTransform(f.engine, true);
        if (c.after) {
            EXPECT_EQ(result, TransformResult::Changed);
            EXPECT_EQ(f.editor.text(), QString::fromLatin1(c.after));
        } else {
            EXPECT_EQ(result, TransformResult::Refused);
            EXPECT_EQ(f.editor.text(), text);
            EXPECT_EQ(f.store.RecordEnd[3], 5000);
            EXPECT_EQ(f.store.ChangeCount, f.store.ReportedChangeCount);
            EXPECT_EQ(f.dialogs.texts(), QStringList{pastLimit(f, 3)});
        }
    }
}
