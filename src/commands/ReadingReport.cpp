/*
 * Puts an accepted frame rate into the store before telling the user, then reports the dropped
 * count separately, so one call shows two messages, one or none.
 */
#include "commands/ReadingReport.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "texts/InterfaceTexts.h"
#include "timing/FrameRateChange.h"

namespace tolvane {

bool ReportReading(Engine &engine, int dropped, double frameRate)
{
    DocumentStore &store = engine.store;
    // Both limits are themselves accepted; NaN fails the comparisons, so it leaves the store's
    // rate untouched.
    const bool rateTaken = frameRate >= MinFrameRate && frameRate <= MaxFrameRate;
    if (rateTaken) {
        store.FrameRate = frameRate;
        engine.dialogs.information(engine.texts.text(TextKey::FrameRateFromFirstLine) + QLatin1Char(' ')
                                   + QString::number(frameRate, 'g', 10));
    }
    if (dropped > 0)
        engine.dialogs.information(engine.texts.text(TextKey::FormattingLeftOut) + QLatin1Char(' ')
                                   + QString::number(dropped));
    return rateTaken;
}

} // namespace tolvane
