/*
 * Checks the linear mapping that moves records so that the starts of two chosen records land on
 * two given values. The slope is a = (P2 - P1) / (S2 - S1) and b = P1 - a * S1, where S is the old
 * start of a point's record. The entire form uses one such line for the whole document; the
 * piecewise form gives the records before the first point and after the second lines of their own,
 * which keep the first and the last start in place.
 */
#include "timing/TwoPointTransform.h"

#include "support/QtPrinters.h"
#include "timing/TimingFixture.h"

using namespace tolvane;
using tolvane::test::TimedRecord;

namespace {

class TwoPointTransformTest : public test::TimingTest {
protected:
    // A value is the wanted start in milliseconds, a line the number, from 1, of the record that
    // is to get it.
    void points(qint64 firstValue, int firstLine, qint64 secondValue, int secondLine)
    {
        fixture.store.FirstPointValue = firstValue;
        fixture.store.FirstPointLine = firstLine;
        fixture.store.SecondPointValue = secondValue;
        fixture.store.SecondPointLine = secondLine;
    }
};

TEST_F(TwoPointTransformTest, MapsThroughTheTwoPoints)
{
    struct Case {
        const char *name;
        bool entire;
        QList<TimedRecord> before;
        qint64 p1;
        int l1;
        qint64 p2;
        int l2;
        QList<TimedRecord> after;
    };
    // In the last-piece case the middle piece is a = 5000 / 5000 = 1, b = 1000. Record 3 still
    // ends by it, at 7000 (the last piece would give 0.8 * 6000 + 2000 = 6800), so the last piece
    // begins with record 4: 8000 -> 8400.
    const Case cases[] = {
        // a = 2, b = 1000.
        {"entire", true, {{0, 1000}, {2000, 3000}, {5000, 6000}}, 1000, 1, 11000, 3,
         {{1000, 3000}, {5000, 7000}, {11000, 13000}}},
        // No first piece; the last start stays (a3 = 0.8, b3 = 2000).
        {"piecewise, last piece", false,
         {{0, 1000}, {2000, 3000}, {5000, 6000}, {8000, 9000}, {10000, 11000}}, 1000, 1, 6000, 3,
         {{1000, 2000}, {3000, 4000}, {6000, 7000}, {8400, 9200}, {10000, 10800}}},
        // First piece a1 = 0.75, b1 = 250 keeps the first start at 1000; no last piece.
        {"piecewise, first piece", false, {{1000, 1500}, {2000, 2500}, {3000, 3500}, {4000, 4500}},
         2500, 3, 4500, 4, {{1000, 1375}, {1750, 2125}, {2500, 3500}, {4500, 5500}}},
        // 1/3 scale: 1000 -> 333.33, 500 -> 166.67, 1500 -> 500.
        {"entire, rounding", true, {{0, 500}, {1000, 1500}, {3000, 3500}}, 0, 1, 1000, 3,
         {{0, 167}, {333, 500}, {1000, 1167}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        load(c.before, TimingBase::Times);
        points(c.p1, c.l1, c.p2, c.l2);
        fixture.dialogs.shown.clear();
        // One fixture serves the whole loop, so dialogs and counters start afresh here; the
        // message and the counter then hold this case's changes alone.
        fixture.store.ChangeCount = fixture.store.ReportedChangeCount = 0;
        EXPECT_EQ(TwoPointTransform(fixture.engine, c.entire), TransformResult::Changed);
        expectRecords(c.after);
        int changes = 0;
        // A start and an end count separately, and only if they differ: in the last-piece case
        // record 5 keeps its start and moves its end, so the total is 9, not 10.
        for (int i = 0; i < c.before.size(); ++i)
            changes += (c.before[i].start != c.after[i].start) + (c.before[i].end != c.after[i].end);
        EXPECT_EQ(shown(), QStringList{madeChanges(changes)});
        EXPECT_EQ(fixture.store.ReportedChangeCount, changes);
        EXPECT_FALSE(fixture.store.ProgrammaticUpdate);
    }
}

TEST_F(TwoPointTransformTest, CountsFramesInMicroDvdForm)
{
    // 25 fps, a = 1.001: 4000 -> 4004 stays frame 100, 40000 -> 40040 is frame 1001.
    load({{4000, 4400}, {40000, 44000}});
    // The ends follow the same line: 4400 -> 4404.4 stays frame 110 and 44000 -> 44044 is frame
    // 1101, so only record 2 counts, with two changes.
    points(4004, 1, 40040, 2);
    EXPECT_EQ(TwoPointTransform(fixture.engine, true), TransformResult::Changed);
    EXPECT_EQ(fixture.store.ChangeCount, 2);
    EXPECT_EQ(shown(), QStringList{madeChanges(2)});
    EXPECT_EQ(fixture.editor.text(), QStringLiteral("{100}{110}1\r\n{1001}{1101}2"));
}

TEST_F(TwoPointTransformTest, UnchangedFramesReportNoChange)
{
    load({{4000, 4400}, {8000, 8400}});
    points(4010, 1, 8010, 2); // every value moves by 10 ms, less than a frame
    EXPECT_EQ(TwoPointTransform(fixture.engine, true), TransformResult::NoChange);
    EXPECT_EQ(shown(), QStringList{fixture.texts.text(TextKey::E32)});
    EXPECT_EQ(fixture.store.ChangeCount, 0);
    EXPECT_EQ(fixture.editor.setTextCount(), 0);
}

TEST_F(TwoPointTransformTest, RefusalsChangeNothing)
{
    struct Case {
        const char *name;
        bool entire;
        QList<TimedRecord> before;
        qint64 p1;
        int l1;
        qint64 p2;
        int l2;
        TextKey key;
    };
    const QList<TimedRecord> plain = {{1000, 2000}, {3000, 4000}, {5000, 6000}};
    // In two rows the points are usable and the mapped records are not. Negative start: a = 5000 /
    // 2000 = 2.5, b = -7500, so record 1 would start at -5000. Too high: a = 999999.5 puts the
    // start of record 3 at 3999999000, beyond the 2147483647 a qint32 can hold. In the rows with
    // same starts or a flat piece, S2 - S1 is 0 and there is no slope to compute.
    const Case cases[] = {
        {"equal values", true, plain, 3000, 1, 3000, 3, TextKey::E16},
        {"equal lines", true, plain, 1000, 3, 3000, 3, TextKey::E60},
        {"lines reversed", true, plain, 1000, 3, 3000, 2, TextKey::E60},
        {"negative start", true, plain, 0, 2, 5000, 3, TextKey::E62},
        {"too high", true, plain, 1000, 1, 2000000000, 2, TextKey::E63},
        {"same starts", true, {{1000, 2000}, {1000, 4000}, {5000, 6000}}, 1000, 1, 3000, 2, TextKey::E61},
        {"first piece flat", false, {{1000, 2000}, {1000, 4000}, {5000, 6000}}, 1000, 2, 3000, 3, TextKey::E61},
        {"last piece flat", false, {{1000, 2000}, {3000, 4000}, {3000, 6000}}, 1000, 1, 3500, 2, TextKey::E61},
        {"piecewise beyond 32 bits", false, plain, 0, 1, 4000000000LL, 2, TextKey::E61},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        load(c.before, TimingBase::Times);
        points(c.p1, c.l1, c.p2, c.l2);
        fixture.dialogs.shown.clear();
        // The counters start at 2 and not at 0, so a refusal that reset them would show.
        fixture.store.ChangeCount = fixture.store.ReportedChangeCount = 2;
        EXPECT_EQ(TwoPointTransform(fixture.engine, c.entire), TransformResult::Refused);
        expectRecords(c.before);
        EXPECT_EQ(fixture.store.ChangeCount, 2);
        ASSERT_EQ(shown().size(), 1);
        EXPECT_EQ(fixture.dialogs.shown[0].icon, MessageIcon::Error);
        EXPECT_EQ(shown()[0], fixture.texts.text(c.key));
    }
    EXPECT_EQ(fixture.editor.setTextCount(), 0);
}

TEST_F(TwoPointTransformTest, ResultTheRepairRefusesIsUndone)
{
    // The last piece runs backwards (a3 = -1): record 3 would end before it starts.
    const QList<TimedRecord> before = {{0, 500}, {1000, 1500}, {2000, 2500}, {3000, 3500}};
    load(before, TimingBase::Times);
    // The middle piece has a = 5 and moves record 2 to 5000 while the last start stays at 3000,
    // hence a3 = (3000 - 5000) / (3000 - 1000) = -1 and b3 = 6000. Record 3 would run from 4000 to
    // 3500.
    points(0, 1, 5000, 2);
    fixture.store.ChangeCount = fixture.store.ReportedChangeCount = 5;
    EXPECT_EQ(TwoPointTransform(fixture.engine, false), TransformResult::Refused);
    expectRecords(before);
    // Undoing covers more than the times: the record count, the texts and the change counter must
    // be as before too.
    EXPECT_EQ(fixture.store.RecordCount, 4);
    EXPECT_EQ(fixture.store.RecordText[4], QStringLiteral("4"));
    EXPECT_EQ(fixture.store.ChangeCount, 5);
    EXPECT_EQ(shown(), QStringList{fixture.texts.text(TextKey::E61)});
    EXPECT_EQ(fixture.editor.setTextCount(), 0);
}

TEST_F(TwoPointTransformTest, WithoutDocumentOnlyTheNotice)
{
    // load() is what marks a document as loaded; leaving it out leads to NoDocument, with the
    // notice as the sole dialog.
    fixture.store.LastNoSubtitleNotice = QDateTime::currentDateTimeUtc();
    EXPECT_EQ(TwoPointTransform(fixture.engine, true), TransformResult::NoDocument);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Please load a subtitle!")});
}

} // namespace
