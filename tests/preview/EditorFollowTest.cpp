// The editor and the film following each other: the record of the caret's
// line, the line of a record, and where the film goes when the caret moves.

#include "document/DocumentStore.h"
#include "document/LineLocation.h"
#include "document/RecordWriter.h"
#include "preview/EditorFollow.h"
#include "preview/OverlayDelay.h"
#include "preview/PreviewSeek.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::test::EngineFixture;

namespace {

// Records of one, two and two text lines, 1000 ms apart; a "|" inside a
// tag group still breaks the editor line.
void threeRecords(EngineFixture &f, TimingBase base)
{
    const QString texts[] = {"One", "Two|<i>lines</i>", "Th<b|>ree"};
    for (int i = 1; i <= 3; ++i) {
        f.store.RecordStart[i] = 1000 * i;
        f.store.RecordEnd[i] = 1000 * i + 800;
        f.store.RecordText[i] = texts[i - 1];
    }
    f.store.RecordCount = 3;
    f.store.Base = base;
    f.store.Kind = base == TimingBase::Frames ? SubtitleKind::MicroDvd : SubtitleKind::SubRip;
    f.store.DocumentLoaded = true;
    f.store.ProgrammaticUpdate = true;
    LinesInText(f.engine);
    f.store.ProgrammaticUpdate = false;
}

QString editorLine(const EngineFixture &f, qint64 line)
{
    return f.editor.text().split(QStringLiteral("\r\n")).value(qsizetype(line - 1));
}

} // namespace

TEST(EditorFollow, RecordLinesInTheWrittenText)
{
    for (const TimingBase base : {TimingBase::Frames, TimingBase::Times}) {
        EngineFixture f;
        threeRecords(f, base);
        const QString firstLines[] = {"One", "Two", "Th"};
        for (int r = 1; r <= 3; ++r)
            EXPECT_TRUE(editorLine(f, editorLineOfRecord(f.store, r)).contains(firstLines[r - 1])) << int(base) << r;
        // Out of range: the first and the last record.
        EXPECT_EQ(editorLineOfRecord(f.store, 0), editorLineOfRecord(f.store, 1));
        EXPECT_EQ(editorLineOfRecord(f.store, 9), editorLineOfRecord(f.store, 3));
    }
}

TEST(EditorFollow, SubRipLineOfTheThirdRecord)
{
    DocumentStore store;
    store.Base = TimingBase::Times;
    store.RecordCount = 3;
    store.RecordText[1] = QStringLiteral("one");
    store.RecordText[2] = QStringLiteral("two|lines");
    EXPECT_EQ(editorLineOfRecord(store, 3), 3 + 4 + 5);
    EXPECT_EQ(recordFirstLine(store, 3), 12);
}

TEST(EditorFollow, RecordOfTheCaretLine)
{
    EngineFixture f;
    threeRecords(f, TimingBase::Times);
    // SubRip: 1 counter, 2 time, 3 One, 4 blank, 5 counter, 6 time, 7 Two,
    // 8 lines, 9 blank, 10 counter, 11 time, 12 Th<b, 13 >ree, 14 blank.
    struct Case {
        int line;
        int record;
    } subRip[] = {{1, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {14, 3}, {40, 3}};
    for (const Case &c : subRip)
        EXPECT_EQ(recordOfCaretLine(f.store, c.line), c.record) << c.line;

    EngineFixture d;
    threeRecords(d, TimingBase::Frames);
    for (const Case &c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{7, 3}})
        EXPECT_EQ(recordOfCaretLine(d.store, c.line), c.record) << c.line;

    DocumentStore empty;
    EXPECT_EQ(recordOfCaretLine(empty, 4), 0);
}

TEST(EditorFollow, FilmFollowsTheCaretWhenAllowed)
{
    EngineFixture f;
    threeRecords(f, TimingBase::Frames);
    const EditorFollowSeek toRecord2{true, 2000 + OverlayDelayMs, positionBarAtRecord(2000)};
    struct Case {
        const char *what;
        EditorFollowInput input;
        EditorFollowSeek seek;
    } cases[] = {
        {"paused click", {.caretLine = 2, .previewShowing = true, .filmLoaded = true, .paused = true}, toRecord2},
        {"playing click", {.caretLine = 2, .previewShowing = true, .filmLoaded = true, .playing = true}, {}},
        {"playing double click",
         {.caretLine = 2, .previewShowing = true, .filmLoaded = true, .playing = true, .seekByDoubleClick = true},
         toRecord2},
        {"preview active",
         {.caretLine = 2, .previewShowing = true, .previewActive = true, .filmLoaded = true, .paused = true},
         {}},
        {"no film", {.caretLine = 2, .previewShowing = true, .paused = true}, {}},
        {"already there",
         {.caretLine = 3, .positionBar = 400, .previewShowing = true, .filmLoaded = true, .paused = true},
         {}},
    };
    for (const Case &c : cases) {
        PreviewSeek seek;
        EXPECT_EQ(followEditor(f.store, seek, c.input), c.seek) << c.what;
        EXPECT_EQ(seek.PendingSeekMs, 0) << c.what;
    }
    EXPECT_EQ(toRecord2.positionBar, 300);
}

TEST(EditorFollow, CaretMovedWhileClosedPositionsTheFilmOnceWhenShown)
{
    EngineFixture f;
    threeRecords(f, TimingBase::Frames);
    f.store.RecordStart[3] = 3000;
    PreviewSeek seek;
    EXPECT_EQ(followEditor(f.store, seek, {.caretLine = 3, .filmLoaded = true}), EditorFollowSeek{});
    EXPECT_EQ(seek.PendingSeekMs, 3000);
    // The film is placed at the record's start plus the delay, once.
    EXPECT_EQ(seek.takePending(), 3000);
    EXPECT_EQ(seek.takePending(), std::nullopt);

    // Without a film nothing is kept.
    EXPECT_EQ(followEditor(f.store, seek, {.caretLine = 2, .filmLoaded = false}), EditorFollowSeek{});
    EXPECT_EQ(seek.PendingSeekMs, 3000);
    // Closing the preview drops a seek not yet applied.
    followEditor(f.store, seek, {.caretLine = 1, .filmLoaded = true});
    EXPECT_EQ(seek.PendingSeekMs, 1000);
    seek.closed();
    EXPECT_EQ(seek.takePending(), std::nullopt);

    // Pausing keeps where the film is.
    seek.paused(7777);
    EXPECT_EQ(seek.takePending(), std::nullopt);
    EXPECT_EQ(seek.AppliedSeekMs, 7777);
}
