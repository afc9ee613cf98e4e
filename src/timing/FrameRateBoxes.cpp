#include "timing/FrameRateBoxes.h"

#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/TimeValues.h"
#include "timing/FrameRateChange.h"
#include "timing/ValueBoxes.h"

namespace tolvane {

namespace {

constexpr double DefaultFrameRate = 25.0;

bool isFilmRate(double rate)
{
    return rate >= MinFrameRate && rate <= MaxFrameRate;
}

// "29," or "29.": the user is about to type the decimals.
bool decimalBeingTyped(QStringView text)
{
    // Needs a non-empty text: with none, last is -1 and would equal the -1 of a failed search.
    const qsizetype last = text.size() - 1;
    return text.indexOf(u'.') == last || text.indexOf(u',') == last;
}

} // namespace

bool ChooseFrameRateTextChanged(DocumentStore &store, QStringView text)
{
    if (text.isEmpty() || decimalBeingTyped(text))
        return false;
    const double typed = ParseDecimal(text, DefaultFrameRate);
    if (isFilmRate(typed))
        store.FrameRate = typed;
    // True for a refused rate too: typing 75 leaves FrameRate alone, and the box goes back to
    // showing it.
    return true;
}

void ChooseFrameRateEscape(DocumentStore &store)
{
    store.FrameRate = store.AppliedFrameRate;
}

bool ChooseFrameRateExitCheck(Engine &engine, QStringView text)
{
    DocumentStore &store = engine.store;
    if (!text.isEmpty()) {
        const double typed = ParseDecimal(text, DefaultFrameRate);
        if (isFilmRate(typed))
            store.FrameRate = typed;
    }
    // An emptied box still applies the rate typed before it was emptied:
    // taking that rate without rescaling would move every frame number.
    const bool red = store.FrameRate != store.AppliedFrameRate;
    // Must follow the comparison above, because it makes both rates equal.
    ApplyChosenFrameRate(engine);
    return red;
}

double ChangeFrameRateTextChanged(TargetRateBox &box, QStringView text)
{
    const CleanedText cleaned = cleanBoxText(text, MultiplierPunctuation, 0);
    double rate = ParseDecimal(cleaned.text, box.LastTargetFrameRate);
    if (!isFilmRate(rate))
        rate = box.LastTargetFrameRate;
    box.LastTargetFrameRate = rate;
    return rate;
}

double TargetFrameRateExitCheck(TargetRateBox &box, double typed)
{
    box.TargetFrameRate = typed;
    if (!(typed >= MinTargetFrameRate && typed <= MaxFrameRate))
        box.TargetFrameRate = box.LastTargetFrameRate;
    box.LastTargetFrameRate = box.TargetFrameRate;
    return box.TargetFrameRate;
}

} // namespace tolvane
