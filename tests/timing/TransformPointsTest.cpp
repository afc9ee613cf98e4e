/*
 * Checks how the boxes for the two transform points turn typed text into store values and back.
 * The exit checks take the text, write an accepted value to the store and return the text to show;
 * for refused text they return the value in use. Points are kept in milliseconds whichever unit is
 * shown, and point lines as record numbers from 1. The last test maps a line of the document's
 * text to its record.
 */
#include "timing/TransformPoints.h"

#include "document/DocumentStore.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tolvane;

namespace {

class TransformPointsTest : public ::testing::Test {
protected:
    TransformPointsTest()
        : store(std::make_unique<DocumentStore>())
    {
        // One frame lasts 40 ms at 25 fps, which links the millisecond values below to their
        // frames: 4000 / 40 = 100.
        store->FrameRate = 25.0;
        store->FirstPointValue = 4000;  // frame 100
        store->SecondPointValue = 80000; // frame 2000
        store->FirstPointLine = 1;
        store->SecondPointLine = 3;
        store->RecordCount = 3;
    }

    std::unique_ptr<DocumentStore> store;
};

TEST_F(TransformPointsTest, FramePointBoxes)
{
    store->ValueUnits = ValueUnit::Frames;
    EXPECT_EQ(pointTextLimit(*store, TransformPoint::First), 6);
    EXPECT_EQ(pointTextLimit(*store, TransformPoint::Second), 7);
    EXPECT_TRUE(pointPunctuation(*store).isEmpty());
    EXPECT_EQ(pointText(*store, TransformPoint::First, true), QStringLiteral("100"));

    struct Case {
        TransformPoint point;
        const char16_t *typed;
        const char16_t *shown;
        qint64 value;
    };
    // Frames are stored times 40: 250 gives 10000, and 1234567 gives 49382680 in the second box,
    // whose limit is one digit higher.
    const Case cases[] = {
        {TransformPoint::First, u"250", u"250", 10000},
        {TransformPoint::First, u"0", u"0", 0},
        {TransformPoint::First, u"", u"100", 4000},          // empty: the value in use again
        {TransformPoint::First, u"1234567", u"100", 4000},   // over 6 digits: the value in use
        {TransformPoint::Second, u"0", u"1", 40},            // the second point is never frame 0
        {TransformPoint::Second, u"1234567", u"1234567", 49382680},
        {TransformPoint::Second, u"00", u"00", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        // Both points go back to their start values because the check writes to the store; the
        // rows that expect 4000 again rely on it.
        store->FirstPointValue = 4000;
        store->SecondPointValue = 80000;
        EXPECT_EQ(PointExitCheck(*store, c.point, QStringView(c.typed), true), QString::fromUtf16(c.shown));
        const qint64 value = c.point == TransformPoint::First ? store->FirstPointValue : store->SecondPointValue;
        EXPECT_EQ(value, c.value);
    }

    store->SecondPointValue = 1; // after start-up: frame 0 shows as 1
    EXPECT_EQ(pointText(*store, TransformPoint::Second, true), QStringLiteral("1"));
}

TEST_F(TransformPointsTest, TimePointBoxes)
{
    store->ValueUnits = ValueUnit::Time;
    EXPECT_EQ(pointTextLimit(*store, TransformPoint::Second), 12);
    EXPECT_EQ(pointPunctuation(*store), QStringLiteral(",.:"));
    // 80000 ms is 1 min 20 s. The last argument picks the mark before the milliseconds: a period
    // for false, a comma for true, as the restored 00:00:04,000 below shows.
    EXPECT_EQ(pointText(*store, TransformPoint::Second, false), QStringLiteral("00:01:20.000"));

    struct Case {
        const char16_t *typed;
        bool accepted;
        qint64 value;
    };
    // 3723456 is 3600000 for the hour + 120000 for 2 minutes + 3000 for 3 seconds + 456. A comma
    // or a period may stand before the milliseconds, but a period after the hours is refused.
    const Case cases[] = {
        {u"01:02:03,456", true, 3723456},
        {u"00:00:09.999", true, 9999},
        {u"99:59:59,999", true, 359999999},
        {u"00:61:00,000", false, 0},  // minutes tens above 5
        {u"00:00:60,000", false, 0},  // seconds tens above 5
        {u"00:00:01:000", false, 0},  // ":" where the milliseconds begin
        {u"00.00:01,000", false, 0},
        {u"0:00:01,000", false, 0},   // 11 characters
        {u"", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        store->FirstPointValue = 4000;
        const QString shown = PointExitCheck(*store, TransformPoint::First, QStringView(c.typed), true);
        EXPECT_EQ(isPointTimeText(QStringView(c.typed)), c.accepted);
        if (c.accepted) {
            // Accepted text comes back as typed, so 00:00:09.999 keeps its period although the
            // argument asks for a comma.
            EXPECT_EQ(shown, QString::fromUtf16(c.typed));
            EXPECT_EQ(store->FirstPointValue, c.value);
        } else {
            EXPECT_EQ(shown, QStringLiteral("00:00:04,000"));
            EXPECT_EQ(store->FirstPointValue, 4000);
        }
    }
}

TEST_F(TransformPointsTest, LineBoxesKeepTheLineWithinTheRecords)
{
    struct Case {
        const char16_t *typed;
        int line;
    };
    // The rows run in order on one store: 0 is raised to 1, 99 lowered to the last record 3, and
    // 002 stores 2, which the empty and the non-numeric text then leave in place.
    const Case cases[] = {{u"2", 2}, {u"0", 1}, {u"99", 3}, {u"002", 2}, {u"", 2}, {u"1x", 2}};
    store->SecondPointLine = 2;
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        EXPECT_EQ(LineExitCheck(*store, TransformPoint::Second, QStringView(c.typed)), QString::number(c.line));
        EXPECT_EQ(store->SecondPointLine, c.line);
    }
    EXPECT_EQ(lineTextLimit(*store), 5);
    store->RecordCount = 250000;
    EXPECT_EQ(lineTextLimit(*store), 6); // the last record's number must fit
    EXPECT_EQ(LineExitCheck(*store, TransformPoint::Second, u"250000"), QStringLiteral("250000"));
}

TEST_F(TransformPointsTest, MarkedLineNamesTheRecordOfItsBlock)
{
    // SubRip blocks: counter, time, text lines, empty line; the second record has two text lines.
    store->Base = TimingBase::Times;
    store->RecordText[1] = QStringLiteral("one");
    store->RecordText[2] = QStringLiteral("two|lines");
    store->RecordText[3] = QStringLiteral("three");
    struct Case {
        int line;
        int record;
    };
    const Case cases[] = {{1, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {13, 3}, {14, 4}, {99, 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(RecordOfLine(*store, c.line), c.record);
    }

    // One text line per block: the empty line after the second block is record 2.
    store->RecordText[2] = QStringLiteral("two");
    EXPECT_EQ(RecordOfLine(*store, 8), 2);

    // A full store in SubRip form: its text has a million lines, more than
    // LineCount counts.
    store->RecordCount = MaxEntries;
    for (int k = 1; k <= MaxEntries; ++k)
        store->RecordText[k] = QStringLiteral("t");
    store->LineCount = MaxEntries;
    EXPECT_EQ(RecordOfLine(*store, 600000), 150000);

    store->Base = TimingBase::Frames;
    EXPECT_EQ(RecordOfLine(*store, 2), 2);
    EXPECT_EQ(RecordOfLine(*store, 7), 7);
}

} // namespace
