#include "timing/ChangeReport.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/TimeValues.h"
#include "ui/InterfaceTexts.h"

namespace tolvane {

bool shownValueChanged(const DocumentStore &store, qint64 oldMs, qint64 newMs)
{
    if (store.Base == TimingBase::Frames)
        return framesFromMs(oldMs, store.FrameRate) != framesFromMs(newMs, store.FrameRate);
    return oldMs != newMs;
}

void ChangeReport(Engine &engine)
{
    DocumentStore &store = engine.store;
    const qint64 made = qint64(store.ChangeCount) - store.ReportedChangeCount;
    if (made < 1) {
        engine.dialogs.information(engine.texts.text(u"E32"));
    } else {
        engine.dialogs.information(engine.texts.text(u"E31") + QLatin1Char(' ') + QString::number(made)
                                   + QLatin1Char(' ') + engine.texts.text(u"E12"));
    }
    store.ReportedChangeCount = store.ChangeCount;
}

} // namespace tolvane
