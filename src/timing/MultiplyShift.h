#pragma once

#include <QString>
#include <QtGlobal>

namespace tolvane {

class DocumentStore;
struct Engine;

// A record time above this blocks multiplying by 1 or more, and increasing.
constexpr qint32 LargeTimeLimit = 100000000;
constexpr qint32 MaxShiftValue = 10000000;

// Range check of the factor box: a factor outside 0.5..2 (or not a number)
// is refused with a message and the last accepted one comes back. True when
// Multiplier was accepted.
bool MultiplierExitCheck(Engine &engine);

// Range check of the amount box (ShiftValue in ms, 0..10000000), with the
// upper limit named in the current unit. True when ShiftValue was accepted.
bool ShiftValueExitCheck(Engine &engine);

// Milliseconds of an amount or point typed in the current unit, and the
// value a box shows for a number of milliseconds.
qint64 msFromBoxValue(const DocumentStore &store, qint64 value);
qint64 boxValueFromMs(const DocumentStore &store, qint64 ms);

// Every start and end times factor, rounded half to even.
void Multiply(Engine &engine, double factor);

// Every start and end later by shiftMs.
void Increase(Engine &engine, qint32 shiftMs);

// Every start and end earlier by shiftMs. When that would make the first
// start negative nothing moves: ShiftValue becomes the largest usable
// amount, the message names it, and the text the amount box should show is
// returned. Otherwise returns a null text.
QString Decrease(Engine &engine, qint32 shiftMs);

} // namespace tolvane
