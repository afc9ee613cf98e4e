#pragma once

#include <QStringView>

namespace tolvane {

class DocumentStore;
struct Engine;

// The film's rate box. While typing, a rate within 1..60 is taken at once
// and the box shows it; a text ending in its first separator is a decimal
// still being typed and is left alone. Returns true when the box is to show
// FrameRate again (drawn red: a rate chosen by hand).
bool ChooseFrameRateTextChanged(DocumentStore &store, QStringView text);

// Esc in the film's rate box: back to the rate the times were computed with.
void ChooseFrameRateEscape(DocumentStore &store);

// Leaving the film's rate box: takes a rate within 1..60 and applies it
// (a MicroDVD document keeps its frame numbers, the transform points cover
// the whole document again). Returns true when the box is to turn red, the
// rate differing from the one applied before.
bool ChooseFrameRateExitCheck(Engine &engine, QStringView text);

// What the target rate box holds: the rate asked for, and the last one
// accepted. The box's own values, not the document's: the frame-rate change
// is given the rate, and a new document keeps them.
struct TargetRateBox {
    double TargetFrameRate = 25.0;
    double LastTargetFrameRate = 25.0;
};

// The target rate box. Every change keeps only a rate within 1..60 (the
// last one otherwise) and returns the rate the box is to show; an empty
// text is left alone.
double ChangeFrameRateTextChanged(TargetRateBox &box, QStringView text);

// Leaving the target rate box: a rate outside 5..60 gives way to the last
// accepted one, without a message. Returns the rate now in use.
double TargetFrameRateExitCheck(TargetRateBox &box, double typed);

} // namespace tolvane
