/*
 * Maps between caret lines and records, and decides whether a caret move sends the film to another
 * record. followEditor moves no film itself: it returns the target, or, with the preview closed,
 * leaves the start in PendingSeekMs. Records are numbered from 1.
 */
#include "preview/EditorFollow.h"

#include "document/DocumentStore.h"
#include "document/LineLocation.h"
#include "preview/OverlayDelay.h"
#include "preview/PreviewSeek.h"

#include <algorithm>

namespace tolvane {

int recordOfCaretLine(const DocumentStore &store, int caretLine)
{
    const int n = store.RecordCount;
    if (n < 1)
        return 0;
    if (store.Base == TimingBase::Frames)
        return std::clamp(caretLine, 1, n);
    qint64 rest = std::min(caretLine, store.LineCount);
    for (int k = 1; k <= n; ++k) {
        rest -= store.RecordText[k].count(u'|') + 4;
        if (rest <= 0)
            return k;
    }
    return n;
}

qint64 editorLineOfRecord(const DocumentStore &store, int record)
{
    // The upper bound stays at least 1 because std::clamp must not get a high bound below the low
    // one.
    return recordFirstLine(store, std::clamp(record, 1, std::max(1, store.RecordCount)));
}

EditorFollowSeek followEditor(const DocumentStore &store, PreviewSeek &seek, const EditorFollowInput &input)
{
    EditorFollowSeek outcome;
    if (store.RecordCount < 1)
        return outcome;
    const int record = recordOfCaretLine(store, input.caretLine);
    const qint64 start = store.RecordStart[record];
    // The film already stands at this record.
    if ((input.positionBar - OverlayDelayMs / PositionBarStepMs) * PositionBarStepMs == start)
        return outcome;
    if (!input.previewShowing) {
        if (input.filmLoaded)
            seek.PendingSeekMs = start;
        return outcome;
    }
    // While the preview is active the caret follows the film, not the other
    // way round; while playing only a double click moves the film.
    if (input.previewActive || !input.filmLoaded)
        return outcome;
    if (input.paused || (input.playing && input.seekByDoubleClick)) {
        outcome.seek = true;
        outcome.filmMs = start + OverlayDelayMs;
        outcome.positionBar = positionBarAtRecord(start);
    }
    return outcome;
}

} // namespace tolvane
