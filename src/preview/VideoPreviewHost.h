#pragma once

#include "timing/TransformPoints.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace tolvane {

// What the video preview needs of the main window. The preview follows
// the film with the editor's caret, sends the film's time to the points of
// the two-point transform ("Mark in", "Mark out"), keeps the window's
// "Load from video file" button off while it shows, and tells the window
// when it closes.
struct VideoPreviewHost {
    // The caret to the first text line of a record (kept within the
    // records), scrolled into view; the focus stays where it is.
    std::function<void(int record)> goToRecord;
    // The caret's place in the editor text and the length of that text
    // (line breaks counted as CR LF), and the caret put at a place and
    // scrolled into view: the caret goes to the start before the first
    // subtitle and to the end after the last.
    std::function<int()> caretPosition;
    std::function<int()> textLength;
    std::function<void(int position)> setCaretPosition;
    // The point's box takes the film time in the unit the boxes show (a
    // frame at the rate in use, or a time text), and the box's leave rule
    // checks it and keeps it as the point's value.
    std::function<void(TransformPoint point, qint64 filmMs)> sendTimeToPoint;
    std::function<void(bool enabled)> setLoadFromVideoFileEnabled;
    // The preview loaded a video: the window adopts its frame rate (an
    // error box when it cannot be read). False when it could not.
    std::function<bool(const QString &videoPath)> adoptFrameRate;
    // The preview closed: its tool button comes up, and "Load from video
    // file" is enabled again exactly when the document is verified.
    std::function<void()> previewClosed;
};

} // namespace tolvane
