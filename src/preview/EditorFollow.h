#pragma once

#include <QtGlobal>

namespace tolvane {

class DocumentStore;
struct PreviewSeek;

// The record whose lines hold the caret's line (1-based): in MicroDVD form
// line r is record r; in SubRip form each record takes its counter line,
// its time line, its text lines and a blank line. Past the last record,
// the last; 0 when there are no records.
int recordOfCaretLine(const DocumentStore &store, int caretLine);

// The editor line where a record's text starts (the record kept within
// 1..RecordCount): where the caret goes to follow the film.
qint64 editorLineOfRecord(const DocumentStore &store, int record);

// What the preview looks like when the caret moves in the editor.
struct EditorFollowInput {
    int caretLine = 1;
    qint64 positionBar = 0; // the film time div PositionBarStepMs
    bool previewShowing = false;
    bool previewActive = false; // the preview window is the active window
    bool filmLoaded = false;    // the preview's graph is active
    bool paused = false;        // Play is enabled
    bool playing = false;       // Pause is enabled
    bool seekByDoubleClick = false;
};

// Where the film goes when seek is set: filmMs and the position bar.
struct EditorFollowSeek {
    bool seek = false;
    qint64 filmMs = 0;
    qint64 positionBar = 0;

    bool operator==(const EditorFollowSeek &) const = default;
};

// The caret moved in the editor: with the preview closed the film keeps
// the record's start for the next showing; with it showing but not active,
// paused, or playing and double-clicked, the film goes to the record.
EditorFollowSeek followEditor(const DocumentStore &store, PreviewSeek &seek, const EditorFollowInput &input);

} // namespace tolvane
