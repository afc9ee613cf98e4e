/*
 * Checks the ways a frame rate can change and what each leaves untouched. ChangeFrameRate keeps
 * the times and rewrites the frames; ApplyChosenFrameRate keeps the frames of a MicroDVD document
 * and moves its times, but leaves SubRip times alone. GetFrameRate adopts the rate of a video that
 * FindVideoFile can find beside the subtitle file. FrameRate holds the chosen rate and
 * AppliedFrameRate the one the times follow, so the tests check both, along with the change count
 * and the two points.
 */
#include "timing/FrameRateChange.h"
#include "timing/ChangeReport.h"
#include "timing/FrameRateBoxes.h"

#include "document/TimeValues.h"

#include "support/QtPrinters.h"
#include "support/TempFiles.h"
#include "timing/TimingFixture.h"

using namespace tolvane;
using tolvane::test::TimedRecord;

namespace {

class FrameRateChangeTest : public test::TimingTest {};

TEST_F(FrameRateChangeTest, DoItKeepsTimesAndWritesNewFrames)
{
    QList<TimedRecord> tenRecords;
    for (int i = 0; i < 10; ++i)
        tenRecords.append({10000 + 4000 * i, 12000 + 4000 * i}); // {250}{300}, {350}{400}...
    load(tenRecords);
    // Stands for one change already reported. Ten records with two frames each add 20, so the
    // total becomes 21 while the report tells only the new 20.
    fixture.store.ChangeCount = fixture.store.ReportedChangeCount = 1;
    EXPECT_TRUE(ChangeFrameRate(fixture.engine, 30.0));
    ChangeReport(fixture.engine);
    expectRecords(tenRecords);
    EXPECT_EQ(fixture.store.FrameRate, 30.0);
    EXPECT_EQ(fixture.store.AppliedFrameRate, 30.0);
    EXPECT_EQ(fixture.store.ChangeCount, 21);
    EXPECT_EQ(shown(), QStringList{madeChanges(20)});
    // The times stay, so the numbers have to change: 10000 ms is frame 250 at 25 but 300 at 30,
    // and 14000 ms goes from 350 to 420.
    EXPECT_TRUE(fixture.editor.text().startsWith(QStringLiteral("{300}{360}1\r\n{420}{480}2\r\n")));
}

TEST_F(FrameRateChangeTest, SameRateDoesNothing)
{
    load({{1000, 2000}});
    EXPECT_FALSE(ChangeFrameRate(fixture.engine, 25.0));
    EXPECT_EQ(fixture.store.ChangeCount, 0);
    EXPECT_TRUE(shown().isEmpty());
    // No text set means that the editor's content was not even rewritten with the same words.
    EXPECT_EQ(fixture.editor.setTextCount(), 0);
}

TEST_F(FrameRateChangeTest, TargetRateOutsideItsRangeKeepsTheLastOne)
{
    TargetRateBox box;
    struct Case {
        double typed;
        double taken;
    };
    // 3 passes the typing rule (1..60) but not the exit check (5..60).
    const Case cases[] = {{30.0, 30.0}, {3.0, 30.0}, {61.0, 30.0}, {5.0, 5.0}, {23.976, 23.976}};
    // The cases share this box and depend on their order: 30 replaces 25 as the remembered rate,
    // and 3 and 61 then fall back to that 30. The limit 5 itself is accepted.
    box.LastTargetFrameRate = 25.0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TargetFrameRateExitCheck(box, c.typed), c.taken);
        EXPECT_EQ(box.TargetFrameRate, c.taken);
        EXPECT_EQ(box.LastTargetFrameRate, c.taken);
    }
}

TEST_F(FrameRateChangeTest, ChoosingTheFilmRateKeepsMicroDvdFrames)
{
    // Frame 1000 at 25 fps; at 23.976 it starts at 41708 ms.
    load({{40000, 41000}, {80000, 82000}});
    // A value the call must replace: it puts the points on the first and the last record.
    fixture.store.FirstPointLine = 2;
    // Setting FrameRate alone leaves the old rate in AppliedFrameRate. Both are needed: 41000 ms
    // is frame 1025 at 25, and 1025 / 23.976 gives 42751 ms.
    fixture.store.FrameRate = 23.976;
    ApplyChosenFrameRate(fixture.engine);
    expectRecords({{41708, 42751}, {83417, 85502}});
    EXPECT_EQ(fixture.store.AppliedFrameRate, 23.976);
    EXPECT_EQ(fixture.store.FirstPointValue, 41708);
    EXPECT_EQ(fixture.store.SecondPointValue, 83417);
    EXPECT_EQ(fixture.store.FirstPointLine, 1);
    EXPECT_EQ(fixture.store.SecondPointLine, 2);
    // The times moved but the frames written in the text did not, so nothing counts as a change.
    EXPECT_EQ(fixture.store.ChangeCount, 0);
    EXPECT_TRUE(shown().isEmpty());
    for (int i = 1; i <= 2; ++i) {
        // The 0 fills the place of the unused record 0. Times rounded to whole milliseconds must
        // still lead back to their frame: 41708 ms gives 999.99, which rounds to 1000.
        const qint64 frames[] = {0, 1000, 2000};
        EXPECT_EQ(framesFromMs(fixture.store.RecordStart[i], 23.976), frames[i]);
    }
}

TEST_F(FrameRateChangeTest, ChoosingTheFilmRateMovesNoSubRipTime)
{
    load({{40000, 41000}, {80000, 82000}}, TimingBase::Times);
    fixture.store.FrameRate = 30.0;
    ApplyChosenFrameRate(fixture.engine);
    expectRecords({{40000, 41000}, {80000, 82000}});
    EXPECT_EQ(fixture.store.AppliedFrameRate, 30.0);
    // No time moves, yet the second point is set to the start of the last record.
    EXPECT_EQ(fixture.store.SecondPointValue, 80000);
}

TEST_F(FrameRateChangeTest, FindsTheVideoInExtensionOrder)
{
    test::TempFolder dir;
    const QString subtitle = dir.write("film.sub", "{1}{2}x\n");
    EXPECT_TRUE(FindVideoFile(subtitle).isEmpty());
    dir.write("film.mkv", "");
    EXPECT_EQ(FindVideoFile(subtitle), dir.path("film.mkv"));
    dir.write("film.avi", "");
    // Both videos exist now, and the avi file wins over the mkv file that was there first.
    EXPECT_EQ(FindVideoFile(subtitle), dir.path("film.avi"));
    dir.write("other.avi", "");
    // Only the last suffix is taken off: the name searched for is "other.x", which other.avi does
    // not match.
    EXPECT_TRUE(FindVideoFile(dir.path("other.x.sub")).isEmpty());
}

// A reader that gives every file the same rate.
class FixedRateProbe final : public VideoProbe {
public:
    explicit FixedRateProbe(double rate) : m_rate(rate) {}
    // The path is ignored, so the empty files written by the test are enough.
    VideoFacts probe(const QString &) const override { return {m_rate, 0}; }

private:
    double m_rate;
};

TEST_F(FrameRateChangeTest, AdoptingTheVideoRateAtLoad)
{
    test::TempFolder dir;
    const QString video = dir.write("film.avi", "");
    struct Case {
        const char *title;
        TimingBase base;
        double videoRate;
        QList<TimedRecord> records; // after the search
        double rate;
        double appliedRate;
        QString moviePath;
        QStringList shown;
    };
    const QString cannotRead = fixture.texts.text(TextKey::E59);
    // Frame 25 at 30 frames a second is 833 ms and frame 50 is 1667 ms. Rates of 0 and 61 are not
    // adopted: MicroDVD form then shows a message and sets the path to "Error", SubRip form stays
    // silent with an empty path.
    const Case cases[] = {
        // Frames 25..50 and 100..125 stay; their times follow 30 fps.
        {"MicroDVD", TimingBase::Frames, 30.0, {{833, 1667}, {3333, 4167}}, 30.0, 30.0, video, {}},
        // The times stay; the rate is adopted, not yet applied.
        {"SubRip", TimingBase::Times, 30.0, {{1000, 2000}, {4000, 5000}}, 30.0, 25.0, video, {}},
        {"MicroDVD, no rate", TimingBase::Frames, 0.0, {{1000, 2000}, {4000, 5000}}, 25.0, 25.0, "Error", {cannotRead}},
        {"SubRip, no rate", TimingBase::Times, 61.0, {{1000, 2000}, {4000, 5000}}, 25.0, 25.0, "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        load({{1000, 2000}, {4000, 5000}}, c.base);
        fixture.dialogs.shown.clear();
        DocumentStore &store = fixture.store;
        store.OpenFileName = dir.path("film.sub");
        store.MoviePath.clear();
        // No record starts at 7 ms, so a point that still holds 7 afterwards was not moved.
        store.FirstPointValue = store.SecondPointValue = 7;
        store.FirstPointLine = store.SecondPointLine = 0;
        const FixedRateProbe reader(c.videoRate);
        // Shares the fixture's store, dialogs and editor, so that expectRecords() and shown() see
        // what happens with this case's reader.
        Engine engine{store, fixture.settings, fixture.texts, fixture.dialogs, fixture.editor, reader};
        GetFrameRate(engine);
        expectRecords(c.records);
        EXPECT_EQ(store.FrameRate, c.rate);
        EXPECT_EQ(store.AppliedFrameRate, c.appliedRate);
        EXPECT_EQ(store.MoviePath, c.moviePath);
        EXPECT_EQ(store.FrameRateFromVideo, c.moviePath == video);
        EXPECT_EQ(shown(), c.shown);
        for (const test::ScriptedDialogs::Shown &message : fixture.dialogs.shown)
            EXPECT_EQ(message.icon, MessageIcon::Information);
        // An adopted rate sets the point lines in both forms, even where the point values stay.
        if (c.moviePath == video) {
            EXPECT_EQ(store.FirstPointLine, 1);
            EXPECT_EQ(store.SecondPointLine, 2);
        }
        // The points move with the times of a MicroDVD document only.
        EXPECT_EQ(store.FirstPointValue, c.appliedRate == 30.0 ? 833 : 7);
        EXPECT_EQ(store.SecondPointValue, c.appliedRate == 30.0 ? 3333 : 7);
    }
}

} // namespace
