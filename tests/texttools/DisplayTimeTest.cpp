/*
 * Checks how the end of each subtitle is set from the length of its text. Two points, each a
 * number of characters and a time in seconds, define a line; displayDuration reads the duration
 * off it, displayTimeSettingsValid judges the points, and the field functions turn typed text into
 * their values. DisplayTime then applies this to the loaded records, holding each end between its
 * own start and the next one. The fixture brings records, editor and dialogs together, so the
 * tests can see new ends, written text, counted changes and messages side by side.
 */
#include "texttools/DisplayTime.h"

#include "document/RecordWriter.h"
#include "texttools/RecordsFixture.h"

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::test::TestRecord;

namespace {

// The order is number, time, number, time. Left empty, the settings are the points 1 character at
// 1 s and 50 characters at 4 s, as the first two cases below show.
DisplayTimeSettings settings(int n1, double t1, int n2, double t2)
{
    return {n1, t1, n2, t2};
}

TEST(DisplayDurationTest, FollowsTheLineThroughBothPointsRoundingHalvesToEven)
{
    struct Case {
        const char *name;
        DisplayTimeSettings settings;
        qint64 characters;
        qint64 duration;
    };
    // With the default points each character adds 3000 / 49, about 61.22 ms: 23 characters give
    // 1000 + 22 * 61.22 = 2347. The half cases add 0.5 ms a character, so 1 gives 1000.5 and
    // becomes 1000, while 3 gives 1001.5 and becomes 1002. The steep line shows that a negative
    // duration is returned as it is; DisplayTime deals with it.
    const Case cases[] = {
        {"first default point", {}, 1, 1000},
        {"second default point", {}, 50, 4000},
        {"empty text: the intercept, 1000 - 3000 / 49", {}, 0, 939},
        {"between the points", {}, 23, 2347},
        {"past the second point", {}, 99, 7000},
        {"equal times: the same for every length", settings(1, 2, 50, 2), 7, 2000},
        {"equal times, long text", settings(1, 2, 50, 2), 500, 2000},
        {"half a millisecond rounds down to even", settings(0, 1, 4, 1.002), 1, 1000},
        {"half a millisecond rounds up to even", settings(0, 1, 4, 1.002), 3, 1002},
        {"a steep line below zero for short texts", settings(999, 0.04, 1000, 100), 10, 40 - 989LL * 99960},
        {"decimal times", settings(10, 0.5, 20, 1.5), 15, 1000},
        {"first number zero", settings(0, 0.1, 100, 10), 50, 5050},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(displayDuration(c.settings, c.characters), c.duration);
    }
}

TEST(DisplayTimeSettingsTest, ValidityRule)
{
    struct Case {
        DisplayTimeSettings settings;
        double fps;
        bool valid;
    };
    // A time must last at least one frame: 0.04 s is exactly one at 25 fps but less than one at
    // 23.976, where a frame takes about 0.0417 s. 100 s is still allowed. The numbers must rise,
    // but the times may be equal.
    const Case cases[] = {
        {{}, 25, true},
        {settings(0, 0.04, 1, 0.04), 25, true},      // one frame each
        {settings(0, 0.04, 1, 0.04), 23.976, false}, // shorter than a frame
        {settings(1, 100, 2, 100), 25, true},
        {settings(1, 1, 2, 100.5), 25, false},
        {settings(1, 2, 50, 1.5), 25, false},        // falling
        {settings(1, 2, 50, 2), 25, true},           // flat
        {settings(50, 1, 50, 2), 25, false},         // same number
        {settings(51, 1, 50, 2), 25, false},
        {settings(-1, 1, 50, 2), 25, false},         // empty number field
        {settings(1, -1, 50, 2), 25, false},         // empty time field
        {settings(999, 1, 1000, 2), 25, true},
        {settings(1000, 1, 1001, 2), 25, false},
        {settings(0, 1, 0, 2), 25, false},
    };
    for (const Case &c : cases) {
        // The cases have no names, so the values themselves are put into the failure message.
        SCOPED_TRACE(testing::PrintToString(std::tuple(c.settings.firstNumber, c.settings.firstTime,
                                                       c.settings.secondNumber, c.settings.secondTime, c.fps)));
        EXPECT_EQ(displayTimeSettingsValid(c.settings, c.fps), c.valid);
    }
}

TEST(DisplayTimeFieldsTest, NumberFieldsKeepDigitsAndTimeFieldsReadEitherSeparator)
{
    EXPECT_EQ(displayNumberField(u"1a2").text, "12");
    EXPECT_EQ(displayNumberField(u"1a2").value, 12);
    EXPECT_EQ(displayNumberField(u"007").value, 7);
    // A field without digits gives -1, which the validity rule refuses as a number.
    EXPECT_EQ(displayNumberField(u"").value, -1);
    EXPECT_EQ(displayNumberField(u"x-").text, "");
    EXPECT_EQ(displayNumberField(u"x-").value, -1);

    struct Case {
        const char16_t *typed;
        double previous;
        QString text;
        double value;
    };
    // The text keeps digits and separators, even when they make no number. With two separators the
    // value falls back to the previous one, while an empty text gives -1 and not the previous
    // value. "2s." loses its letter and reads as 2.
    const Case cases[] = {
        {u"1,5", 3, "1,5", 1.5},
        {u"1.5", 3, "1.5", 1.5},
        {u"1,5.2", 3, "1,5.2", 3},   // two separators: the previous value stays
        {u"1,,", 2.5, "1,,", 2.5},
        {u"", 3, "", -1},
        {u"s", 3, "", -1},
        {u"2s.", 3, "2.", 2},
        {u",5", 3, ",5", 0.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        const DisplayTimeField field = displayTimeField(c.typed, c.previous);
        EXPECT_EQ(field.text, c.text);
        EXPECT_DOUBLE_EQ(field.value, c.value);
    }
    EXPECT_EQ(displayTimeText(1.5, u','), "1,5");
    // Whole numbers are shown without a separator or zeros behind it.
    EXPECT_EQ(displayTimeText(4, u'.'), "4");
    EXPECT_EQ(displayTimeText(0.04, u'.'), "0.04");
}

class DisplayTimeTest : public ::testing::Test {
protected:
    // Times loads the records in SubRip form and Frames in MicroDVD form, which decides what
    // counts as a tag and when an end counts as changed.
    void load(const std::vector<TestRecord> &records, TimingBase base = TimingBase::Times)
    {
        test::loadRecords(fixture, records, base);
    }
    std::vector<TestRecord> records() const { return test::records(fixture.store); }
    // The message expected after a run with this many changes.
    QString report(int changes) const { return test::changesReport(fixture, changes); }

    // Each test gets a new fixture, but the cases looped over inside one test share it.
    test::EngineFixture fixture;
};

// Texts of a given length made of "x".
QString chars(int n)
{
    return QString(n, u'x');
}

TEST_F(DisplayTimeTest, EndsFollowTheLengthUpToTheNextStart)
{
    struct Case {
        const char *name;
        std::vector<TestRecord> before;
        std::vector<qint32> ends;
        int changes;
    };
    // In the first case the text asks for an end at 1000 + 2347 = 3347, and the next start cuts it
    // to 2500. In the third the next start, 2000, lies before the own start, so the end is 3000
    // and not 2000. The last record has no next start and gets its full duration.
    const Case cases[] = {
        {"asks 2347 ms with 1500 to the next start: ends at the next start",
         {{1000, 1200, chars(23)}, {2500, 2600, chars(1)}}, {2500, 3500}, 2},
        {"ends before the next start when the text is short",
         {{1000, 1200, chars(1)}, {5000, 5100, chars(50)}}, {2000, 9000}, 2},
        {"a next start before the own start: the end is the start",
         {{3000, 3500, chars(10)}, {2000, 2500, chars(1)}}, {3000, 3000}, 2},
        {"the last record is not held back", {{0, 10, chars(99)}}, {7000}, 1},
        {"an end already right is no change", {{1000, 2000, chars(1)}, {3000, 4000, chars(1)}}, {2000, 4000}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The checks below count this round alone, so loading must leave no message or change
        // count from the case before.
        load(c.before);
        DisplayTime(fixture.engine, DisplayTimeSettings{});
        // Only the ends are replaced in the copy, so a changed start or text also fails the
        // comparison.
        std::vector<TestRecord> expected = c.before;
        for (size_t i = 0; i < expected.size(); ++i)
            expected[i].end = c.ends[i];
        EXPECT_EQ(records(), expected);
        EXPECT_EQ(fixture.dialogs.texts(), QStringList{report(c.changes)});
        EXPECT_EQ(fixture.store.ChangeCount, c.changes);
        EXPECT_EQ(fixture.store.ReportedChangeCount, c.changes);
    }
}

TEST_F(DisplayTimeTest, ANegativeDurationLeavesTheEndAtTheStart)
{
    load({{1000, 3000, chars(5)}, {9000, 9500, chars(1000)}});
    DisplayTime(fixture.engine, settings(999, 0.04, 1000, 100));
    // 5 characters lie 994 below the first number, and at 99960 ms each the line is far below
    // zero. The end stops at the start.
    EXPECT_EQ(records()[0].end, 1000);
    // 1000 characters: the second point itself.
    EXPECT_EQ(records()[1].end, 9000 + 100000);
}

TEST_F(DisplayTimeTest, EqualTimesGiveEverySubtitleTheSameDuration)
{
    load({{0, 1, chars(1)}, {10000, 10001, chars(80)}, {20000, 20001, QString()}});
    DisplayTime(fixture.engine, settings(1, 2.5, 50, 2.5));
    EXPECT_EQ(records()[0].end, 2500);
    EXPECT_EQ(records()[1].end, 12500);
    // The empty text gets the full 2.5 s too, as a flat line does not depend on the length.
    EXPECT_EQ(records()[2].end, 22500);
}

TEST_F(DisplayTimeTest, TagsDoNotCountButSeparatorsAndSpacesDo)
{
    // 23 characters ask 2347 ms, 22 ask 2286 ms.
    const QString words = QStringLiteral("Hello there, my friend!"); // 23
    // The expected ends rest on this length, so the test stops if the sentence is changed.
    ASSERT_EQ(words.size(), 23);
    struct Case {
        const char *name;
        TimingBase base;
        QString text;
        qint32 end;
    };
    // The third text is an opening brace plus 22 characters, so 23 count. In the fourth the
    // separator replaces the comma and the length stays 23: 11 before, 1, and 11 behind.
    const Case cases[] = {
        {"braces in MicroDVD form", TimingBase::Frames, "{y:i}" + words, 2347},
        {"angle brackets in SubRip form", TimingBase::Times, "<i>" + words + "</i>", 2347},
        {"an opener without a closer counts", TimingBase::Frames, "{" + words.left(22), 2347},
        {"the line separator counts", TimingBase::Times, words.left(11) + "|" + words.mid(12), 2347},
        {"plain", TimingBase::Times, words.left(22), 2286},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        load({{0, 100, c.text}}, c.base);
        DisplayTime(fixture.engine, DisplayTimeSettings{});
        EXPECT_EQ(records()[0].end, c.end);
        // Tags are skipped in the counting but stay in the text.
        EXPECT_EQ(records()[0].text, c.text);
    }
}

TEST_F(DisplayTimeTest, WritesTheEditorOnceAndASecondRunChangesNothing)
{
    load({{1000, 1200, "Hi"}, {5000, 5100, "<i>Yes</i>"}});
    DisplayTime(fixture.engine, DisplayTimeSettings{});
    // "Hi" has 2 characters and lasts 1061 ms, "Yes" has 3 without its tags and lasts 1122 ms.
    EXPECT_EQ(fixture.editor.text(), "1\r\n00:00:01,000 --> 00:00:02,061\r\nHi\r\n\r\n"
                                     "2\r\n00:00:05,000 --> 00:00:06,122\r\n<i>Yes</i>\r\n");
    // One write for the whole run, not one for each record.
    EXPECT_EQ(fixture.editor.setTextCount(), 1);
    // The flag must be down again once the editor has been written.
    EXPECT_FALSE(fixture.store.ProgrammaticUpdate);
    EXPECT_EQ(fixture.dialogs.texts(), QStringList{report(2)});

    fixture.dialogs.shown.clear();
    DisplayTime(fixture.engine, DisplayTimeSettings{});
    // The ends already fit, so the run reports no change and leaves the editor alone; the earlier
    // count of 2 is neither raised nor cleared.
    EXPECT_EQ(fixture.dialogs.texts(), QStringList{report(0)});
    EXPECT_EQ(fixture.editor.setTextCount(), 1);
    EXPECT_EQ(fixture.store.ChangeCount, 2);
}

TEST_F(DisplayTimeTest, InMicroDvdFormAnEndCountsWhenItsFrameMoves)
{
    // Frame 26 stands for 1020 to 1059 ms: the new end 1040 shows no change
    // after the records were read back from frames, 2040 (frame 51) does.
    load({{40, 1035, "x"}, {2000, 2900, "y"}, {9000, 9001, "z"}}, TimingBase::Frames);
    DisplayTime(fixture.engine, DisplayTimeSettings{});
    // The record takes the new end although it is not counted: 1035 and 1040 ms both fall on frame
    // 26. The two changes reported are the other records.
    EXPECT_EQ(records()[0].end, 1040);
    EXPECT_EQ(records()[1].end, 3000);
    EXPECT_EQ(fixture.dialogs.texts(), QStringList{report(2)});

    load({{40, 1035, "x"}}, TimingBase::Frames);
    // Taken after loading, so that the comparison covers the run alone.
    const int written = fixture.editor.setTextCount();
    DisplayTime(fixture.engine, DisplayTimeSettings{});
    EXPECT_EQ(fixture.dialogs.texts(), QStringList{report(0)});
    EXPECT_EQ(fixture.editor.setTextCount(), written);
}

TEST_F(DisplayTimeTest, AnEndSubRipCannotWriteIsRefusedAndNothingMoves)
{
    // 100 hours less 1 s; a duration of 2 s would pass the limit.
    const qint32 late = 100 * 3600000 - 1000;
    load({{0, 500, chars(1)}, {late, late + 10, chars(50)}});
    DisplayTime(fixture.engine, settings(1, 2, 50, 2));
    // The first record alone could have moved to 2000. It stays because one end that cannot be
    // written stops the whole run.
    EXPECT_EQ(records()[0].end, 500);
    EXPECT_EQ(records()[1].end, late + 10);
    EXPECT_EQ(fixture.store.ChangeCount, 0);
    // The error is the one message; no report of changes follows it.
    ASSERT_EQ(fixture.dialogs.shown.size(), 1);
    EXPECT_EQ(fixture.dialogs.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(fixture.editor.setTextCount(), 0);
}

TEST_F(DisplayTimeTest, WithoutADocumentOnlyTheNoticeRuns)
{
    fixture.store.DocumentLoaded = false;
    // With the last notice a day back, the first run stays silent and the run right after it shows
    // the text.
    fixture.store.LastNoSubtitleNotice = QDateTime::currentDateTimeUtc().addDays(-1);
    DisplayTime(fixture.engine, DisplayTimeSettings{});
    EXPECT_TRUE(fixture.dialogs.shown.isEmpty());
    DisplayTime(fixture.engine, DisplayTimeSettings{});
    EXPECT_EQ(fixture.dialogs.texts(), QStringList{fixture.texts.text(TextKey::E46)});
}

} // namespace
