#include "timing/ChangeReport.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/TimeValues.h"
#include "texts/InterfaceTexts.h"

namespace tolvane {

bool shownValueChanged(const DocumentStore &store, qint64 oldMs, qint64 newMs)
{
    // At 25 fps a frame lasts 40 ms, so a move of a few milliseconds can leave the frame number as
    // it was.
    if (store.Base == TimingBase::Frames)
        return framesFromMs(oldMs, store.FrameRate) != framesFromMs(newMs, store.FrameRate);
    return oldMs != newMs;
}

QString changesMadeText(const Engine &engine, qint64 made)
{
    if (made < 1)
        return engine.texts.text(TextKey::NoChange);
    return engine.texts.text(TextKey::IHaveMade) + QLatin1Char(' ') + QString::number(made) + QLatin1Char(' ')
        + engine.texts.text(TextKey::ChangesMadeTail);
}

void ChangeReport(Engine &engine)
{
    DocumentStore &store = engine.store;
    engine.dialogs.information(changesMadeText(engine, qint64(store.ChangeCount) - store.ReportedChangeCount));
    store.ReportedChangeCount = store.ChangeCount;
}

} // namespace tolvane
