#pragma once

#include <QtGlobal>

namespace tolvane {

class DocumentStore;

// The overlay's memory between ticks of the main window's timer.
struct OverlayState {
    // The record whose text is on the picture, 0 = none. Every full repaint
    // of the video window wipes the text, so it is set to 0 then (and on
    // resize, Stop, Play and a new video) for the next tick to draw again.
    int ShownRecord = 0;
    // The record the editor was last moved to while the film was between
    // two subtitles; kept for the whole run.
    int GapRecord = 0;
    // The caret position last set when the film passed the last subtitle;
    // -1 after every showing of the preview.
    int EndCaretMark = -1;
};

// The record on screen at film time filmMs: the first record i with
// start(i) + OverlayDelayMs <= filmMs < end(i) + OverlayDelayMs, or 0.
int currentRecord(const DocumentStore &store, qint64 filmMs);

// What the window sees on a tick.
struct OverlayTickInput {
    qint64 filmMs = 0;
    bool previewActive = false; // the preview window is the active window
    int caretPosition = 0;
    int textLength = 0; // of the editor text
};

// What the window does after a tick, in this order: wipe the text on the
// picture, draw a record's lines, move the caret to a record's first line
// (GoToLine), or put the caret at a position; each scrolled into view.
struct OverlayTickOutcome {
    bool wipe = false;
    int drawRecord = 0;
    int goToRecord = 0;
    int caretPosition = -1; // -1 = leave the caret

    bool operator==(const OverlayTickOutcome &) const = default;
};

// One tick while the preview shows and its film is loaded: finds the record
// on screen by one pass over the records and updates state to what the
// picture will show. Records need not be in order; the first record that
// holds the time is the one on screen.
OverlayTickOutcome overlayTick(const DocumentStore &store, OverlayState &state, const OverlayTickInput &input);

} // namespace tolvane
