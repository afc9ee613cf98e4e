#pragma once

#include <QtGlobal>

namespace tolvane {

// A subtitle is shown this long after its own start in the film, until this
// long after its own end; positioning the film at a record and finding the
// record on screen use the same delay, so they always agree.
constexpr qint64 OverlayDelayMs = 1000;

// The position bar counts the film in steps of this many milliseconds.
constexpr qint64 PositionBarStepMs = 10;

// The position bar's value for a film placed at a record starting at startMs.
constexpr qint64 positionBarAtRecord(qint64 startMs)
{
    return (startMs + OverlayDelayMs) / PositionBarStepMs;
}

} // namespace tolvane
