#include "commands/ReadingReport.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "texts/InterfaceTexts.h"
#include "timing/FrameRateChange.h"

#include <QLocale>

namespace tolvane {

void ReportReading(Engine &engine, int dropped, double frameRate)
{
    DocumentStore &store = engine.store;
    if (frameRate >= MinFrameRate && frameRate <= MaxFrameRate) {
        store.FrameRate = frameRate;
        engine.dialogs.information(engine.texts.text(TextKey::E92) + QLatin1Char(' ')
                                   + QString::number(frameRate, 'g', 10));
    }
    if (dropped > 0)
        engine.dialogs.information(engine.texts.text(TextKey::E91) + QLatin1Char(' ') + QString::number(dropped));
}

} // namespace tolvane
