#pragma once

#include <QtGlobal>

#include <optional>

namespace tolvane {

// The film position the editor asked for while the preview was closed
// (a record's start, in ms), and the one last applied to the film. They
// differ only while a seek waits for the preview to show again.
struct PreviewSeek {
    qint64 PendingSeekMs = 0;
    qint64 AppliedSeekMs = 0;

    // Showing the preview with its film ready: the record start to place
    // the film at (plus the overlay delay), once.
    std::optional<qint64> takePending()
    {
        if (PendingSeekMs == AppliedSeekMs)
            return std::nullopt;
        AppliedSeekMs = PendingSeekMs;
        return PendingSeekMs;
    }
    // Closing forgets a seek nobody asked for since.
    void closed() { AppliedSeekMs = PendingSeekMs; }
    // Pausing at film time t: the film is where it should be.
    void paused(qint64 t) { PendingSeekMs = AppliedSeekMs = t; }
};

} // namespace tolvane
