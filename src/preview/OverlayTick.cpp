#include "preview/OverlayTick.h"

#include "document/DocumentStore.h"
#include "preview/OverlayDelay.h"

namespace tolvane {

namespace {

qint64 shownFrom(const DocumentStore &store, int record)
{
    return qint64(store.RecordStart[record]) + OverlayDelayMs;
}

qint64 shownUntil(const DocumentStore &store, int record)
{
    return qint64(store.RecordEnd[record]) + OverlayDelayMs;
}

} // namespace

int currentRecord(const DocumentStore &store, qint64 filmMs)
{
    for (int i = 1; i <= store.RecordCount; ++i) {
        if (filmMs >= shownFrom(store, i) && filmMs < shownUntil(store, i))
            return i;
    }
    return 0;
}

OverlayTickOutcome overlayTick(const DocumentStore &store, OverlayState &state, const OverlayTickInput &input)
{
    OverlayTickOutcome outcome;
    const int n = store.RecordCount;
    const qint64 t = input.filmMs;
    const auto wipe = [&] {
        if (state.ShownRecord > 0) {
            outcome.wipe = true;
            state.ShownRecord = 0;
        }
    };
    if (n < 1) {
        wipe();
        return outcome;
    }

    // Before the first subtitle the caret goes to the start of the text.
    if (t < shownFrom(store, 1)) {
        wipe();
        if (input.previewActive && input.caretPosition != 0)
            outcome.caretPosition = 0;
        return outcome;
    }
    // Past the last one it goes to the end, once.
    if (t >= shownUntil(store, n)) {
        wipe();
        if (input.previewActive && input.caretPosition != state.EndCaretMark) {
            state.EndCaretMark = input.textLength;
            outcome.caretPosition = input.textLength;
        }
        return outcome;
    }

    // One pass: the first record holding t is on screen. A record already
    // ended with the next one not yet begun is a gap: the caret goes once
    // to the next record's line, so the user sees what comes.
    int current = 0;
    for (int i = 1; i <= n; ++i) {
        if (t < shownFrom(store, i))
            continue;
        if (t < shownUntil(store, i)) {
            current = i;
            break;
        }
        if (i < n && t < shownFrom(store, i + 1) && i + 1 != state.GapRecord && input.previewActive) {
            outcome.goToRecord = i + 1;
            state.GapRecord = i + 1;
        }
    }

    if (current == 0) {
        wipe();
        return outcome;
    }
    if (current == state.ShownRecord)
        return outcome;
    wipe();
    outcome.drawRecord = current;
    state.ShownRecord = current;
    if (input.previewActive)
        outcome.goToRecord = current;
    return outcome;
}

} // namespace tolvane
