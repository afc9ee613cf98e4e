/*
 * Checks the two typed timing values and moves or scales the times of all records in the store.
 * The exit checks accept or put back Multiplier and ShiftValue, while Multiply, Increase and
 * Decrease take their amount as an argument. Their new times are written through setValue, which
 * also raises ChangeCount, and finish then rewrites the editor text before the changes are
 * reported. Times are kept in milliseconds and records are numbered from 1; frames matter only for
 * what a box or message shows.
 */
#include "timing/MultiplyShift.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/NoSubtitleNotice.h"
#include "document/RecordWriter.h"
#include "document/TimeValues.h"
#include "texts/InterfaceTexts.h"
#include "timing/ChangeReport.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvane {

namespace {

// The limit itself still passes. From 100000000, the largest shift gives 110000000 and a factor of
// 2 gives 200000000, both well inside 32 bits.
bool hasLargeTime(const DocumentStore &store)
{
    for (int i = 1; i <= store.RecordCount; ++i) {
        if (store.RecordStart[i] > LargeTimeLimit || store.RecordEnd[i] > LargeTimeLimit)
            return true;
    }
    return false;
}

// Replaces one value, counting it when the document shows it differently.
// Callers keep the new value inside 32 bits.
void setValue(DocumentStore &store, qint32 &value, qint64 newValue, bool alwaysCounts)
{
    // The count comes before the write, because the comparison needs the old value that the
    // reference still holds.
    if (alwaysCounts || shownValueChanged(store, value, newValue))
        ++store.ChangeCount;
    value = qint32(newValue);
}

// The new times into the editor, then how many changes that made.
void finish(Engine &engine)
{
    ProgramLinesInText(engine);
    ChangeReport(engine);
}

// Every start and end moved by delta; each counts as a change.
void shiftAll(DocumentStore &store, qint64 delta)
{
    for (int i = 1; i <= store.RecordCount; ++i) {
        setValue(store, store.RecordStart[i], qint64(store.RecordStart[i]) + delta, true);
        setValue(store, store.RecordEnd[i], qint64(store.RecordEnd[i]) + delta, true);
    }
}

} // namespace

qint64 msFromBoxValue(const DocumentStore &store, qint64 value)
{
    return store.ValueUnits == ValueUnit::Frames ? msFromFrames(value, store.FrameRate) : value;
}

qint64 boxValueFromMs(const DocumentStore &store, qint64 ms)
{
    return store.ValueUnits == ValueUnit::Frames ? framesFromMs(ms, store.FrameRate) : ms;
}

bool MultiplierExitCheck(Engine &engine)
{
    DocumentStore &store = engine.store;
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too. So
    // is the -1 that stands for an empty box.
    if (!(store.Multiplier >= 0.5 && store.Multiplier <= 2.0)) {
        store.Multiplier = store.LastMultiplier;
        engine.dialogs.error(engine.texts.text(TextKey::MultiplyValueOutOfRange));
        return false;
    }
    store.LastMultiplier = store.Multiplier;
    return true;
}

bool ShiftValueExitCheck(Engine &engine)
{
    DocumentStore &store = engine.store;
    if (store.ShiftValue < 0 || store.ShiftValue > MaxShiftValue) {
        // ShiftValue is compared in milliseconds, but the message names the limit in the unit of
        // the box. 10000000 ms are 10000 seconds, hence rate times 10000: at 25 frames per second
        // the limit shown is 250000.
        const QString limit = store.ValueUnits == ValueUnit::Frames
                                  ? QString::number(roundHalfEven(static_cast<long double>(store.FrameRate) * 10000))
                                  : QString::number(MaxShiftValue);
        engine.dialogs.error(engine.texts.text(TextKey::ShiftValueNotIn) + QStringLiteral(" [0..") + limit
                             + QStringLiteral("] !"));
        store.ShiftValue = store.LastShiftValue;
        return false;
    }
    store.LastShiftValue = store.ShiftValue;
    return true;
}

void Multiply(Engine &engine, double factor)
{
    DocumentStore &store = engine.store;
    if (!store.DocumentLoaded) {
        NoSubtitleNotice(engine);
        return;
    }
    if (factor == 1.0)
        return;
    // A factor below 1 only brings times closer to zero, so large times do not block it. A blocked
    // call ends without touching the text or reporting.
    if (factor >= 1.0 && hasLargeTime(store))
        return;
    // Below the limit, or with a factor under 1, the product stays in 32 bits
    // for the factors the box accepts; clamp anyway so no value can wrap.
    const auto product = [factor](qint32 v) {
        const qint64 r = roundHalfEven(static_cast<long double>(factor) * v);
        return std::clamp<qint64>(r, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    };
    for (int i = 1; i <= store.RecordCount; ++i) {
        // Unlike a shift, a product counts only when the document shows it differently, so a small
        // time may change without being counted.
        setValue(store, store.RecordStart[i], product(store.RecordStart[i]), false);
        setValue(store, store.RecordEnd[i], product(store.RecordEnd[i]), false);
    }
    finish(engine);
}

void Increase(Engine &engine, qint32 shiftMs)
{
    DocumentStore &store = engine.store;
    if (!store.DocumentLoaded) {
        NoSubtitleNotice(engine);
        return;
    }
    // The amount box never lets through a value outside 0..MaxShiftValue.
    if (shiftMs <= 0 || shiftMs > MaxShiftValue)
        return;
    // With a time over the limit no record moves, yet finish still runs.
    if (!hasLargeTime(store))
        shiftAll(store, shiftMs);
    finish(engine);
}

QString Decrease(Engine &engine, qint32 shiftMs)
{
    DocumentStore &store = engine.store;
    if (!store.DocumentLoaded) {
        NoSubtitleNotice(engine);
        return {};
    }
    // The record count is tested here because the next step reads record 1.
    if (shiftMs <= 0 || shiftMs > MaxShiftValue || store.RecordCount < 1)
        return {};
    // An amount equal to the first start is accepted and brings that start to 0.
    if (store.RecordStart[1] < shiftMs) {
        store.ShiftValue = store.RecordStart[1];
        // Rounded down so that the suggested frame count never exceeds the room there is: a first
        // start of 1010 ms at 25 frames per second is 25.25 frames, shown as 25. ShiftValue keeps
        // the exact 1010 ms.
        const qint64 usable = store.ValueUnits == ValueUnit::Frames
                                  ? qint64(std::floor(static_cast<long double>(store.RecordStart[1])
                                                      * store.FrameRate / 1000.0L))
                                  : qint64(store.RecordStart[1]);
        const QString shown = QString::number(usable);
        engine.dialogs.error(engine.texts.text(TextKey::MaximumShiftKeepingFrames) + QLatin1Char(' ') + shown
                             + QStringLiteral("\r\n") + engine.texts.text(TextKey::PleaseTryAgain));
        return shown;
    }
    shiftAll(store, -qint64(shiftMs));
    finish(engine);
    return {};
}

} // namespace tolvane
