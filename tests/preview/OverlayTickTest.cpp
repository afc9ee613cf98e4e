// The record on screen as the film plays, and the caret following the film
// while the preview window is active.

#include "document/DocumentStore.h"
#include "preview/OverlayDelay.h"
#include "preview/OverlayTick.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tolvane;

namespace {

// Subtitles 1000..2000, 3000..4000 and 4000..5000 ms: on screen one second
// later each, with a gap from 3000 to 4000 ms of film time.
std::unique_ptr<DocumentStore> threeRecords()
{
    auto store = std::make_unique<DocumentStore>();
    store->Base = TimingBase::Times;
    const qint32 times[][2] = {{1000, 2000}, {3000, 4000}, {4000, 5000}};
    for (int i = 1; i <= 3; ++i) {
        store->RecordStart[i] = times[i - 1][0];
        store->RecordEnd[i] = times[i - 1][1];
        store->RecordText[i] = QStringLiteral("Record %1").arg(i);
    }
    store->RecordCount = 3;
    return store;
}

} // namespace

TEST(OverlayTick, RecordOnScreenOneSecondAfterItsTimes)
{
    const auto store = threeRecords();
    struct Case {
        qint64 filmMs;
        int record;
    } cases[] = {
        {0, 0},    {1999, 0}, {2000, 1}, {2999, 1}, {3000, 0}, {3999, 0},
        {4000, 2}, {4999, 2}, {5000, 3}, {5999, 3}, {6000, 0}, {90000, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(currentRecord(*store, c.filmMs), c.record) << c.filmMs;
    EXPECT_EQ(OverlayDelayMs, 1000);
}

TEST(OverlayTick, DrawsOnlyWhenTheRecordOnScreenChanges)
{
    const auto store = threeRecords();
    OverlayState state;
    // The main window active: the picture changes, the caret stays.
    struct Step {
        qint64 filmMs;
        OverlayTickOutcome outcome;
        int shown;
    } steps[] = {
        {1500, {}, 0},
        {2000, {.drawRecord = 1}, 1},
        {2500, {}, 1},
        {3200, {.wipe = true}, 0}, // the gap: the picture is clean
        {3500, {}, 0},
        {4000, {.drawRecord = 2}, 2},
        {5000, {.wipe = true, .drawRecord = 3}, 3},
        {6000, {.wipe = true}, 0}, // after the last
        {7000, {}, 0},
    };
    for (const Step &s : steps) {
        EXPECT_EQ(overlayTick(*store, state, {.filmMs = s.filmMs, .caretPosition = 5, .textLength = 90}), s.outcome)
            << s.filmMs;
        EXPECT_EQ(state.ShownRecord, s.shown) << s.filmMs;
    }
    EXPECT_EQ(state.GapRecord, 0);

    // A full repaint wiped the text: the next tick draws it again.
    overlayTick(*store, state, {.filmMs = 4500});
    state.ShownRecord = 0;
    EXPECT_EQ(overlayTick(*store, state, {.filmMs = 4600}), OverlayTickOutcome{.drawRecord = 2});
}

TEST(OverlayTick, CaretFollowsTheFilmWhileThePreviewIsActive)
{
    const auto store = threeRecords();
    OverlayState state;
    const int length = 120;
    struct Step {
        qint64 filmMs;
        int caret;
        OverlayTickOutcome outcome;
    } steps[] = {
        // Before the first subtitle: to the start of the text, unless there.
        {500, 40, {.caretPosition = 0}},
        {600, 0, {}},
        {2100, 0, {.drawRecord = 1, .goToRecord = 1}},
        // The gap: the caret jumps once to the next record's line.
        {3100, 7, {.wipe = true, .goToRecord = 2}},
        {3300, 30, {}},
        {3900, 30, {}},
        {4100, 30, {.drawRecord = 2, .goToRecord = 2}},
        // After the last: to the end of the text, once.
        {6100, 50, {.wipe = true, .caretPosition = length}},
        {6200, length, {}},
        {6300, length, {}},
    };
    for (const Step &s : steps) {
        EXPECT_EQ(overlayTick(*store, state,
                              {.filmMs = s.filmMs, .previewActive = true, .caretPosition = s.caret,
                               .textLength = length}),
                  s.outcome)
            << s.filmMs;
    }
    EXPECT_EQ(state.GapRecord, 2);
    EXPECT_EQ(state.EndCaretMark, length);

    // The same gap a second time does not move the caret again.
    EXPECT_EQ(overlayTick(*store, state, {.filmMs = 3100, .previewActive = true, .caretPosition = 9}),
              OverlayTickOutcome{});
}

TEST(OverlayTick, MainWindowActiveLeavesTheCaretBeforeTheFirstAndAfterTheLast)
{
    const auto store = threeRecords();
    OverlayState state;
    for (const qint64 t : {0, 1999, 6000, 9000})
        EXPECT_EQ(overlayTick(*store, state, {.filmMs = t, .caretPosition = 33, .textLength = 120}),
                  OverlayTickOutcome{})
            << t;
    EXPECT_EQ(state.EndCaretMark, -1);
}

TEST(OverlayTick, OverlappingRecordsShowTheFirstThatHoldsTheTime)
{
    auto store = threeRecords();
    // Record 2 now runs into record 3.
    store->RecordEnd[2] = 4500;
    OverlayState state;
    EXPECT_EQ(overlayTick(*store, state, {.filmMs = 5200}), OverlayTickOutcome{.drawRecord = 2});
    EXPECT_EQ(overlayTick(*store, state, {.filmMs = 5500}), (OverlayTickOutcome{.wipe = true, .drawRecord = 3}));
    EXPECT_EQ(currentRecord(*store, 5200), 2);
}

TEST(OverlayTick, NoRecordsNothingOnScreen)
{
    DocumentStore store;
    OverlayState state;
    EXPECT_EQ(overlayTick(store, state, {.filmMs = 1000, .previewActive = true, .caretPosition = 3}),
              OverlayTickOutcome{});
    EXPECT_EQ(currentRecord(store, 1000), 0);
}
