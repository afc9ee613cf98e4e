#include "commands/AutoSave.h"

#include "document/DocumentStore.h"
#include "document/EditorZone.h"
#include "document/Engine.h"
#include "commands/FileCommands.h"
#include "document/TextEncoding.h"

#include <QSaveFile>

namespace tolvane {

namespace {

constexpr double MillisecondsPerDay = 86400000.0;

// A failure of any kind leaves the copy as it was; nothing is reported.
void writeSavCopy(const Engine &engine)
{
    const DocumentStore &store = engine.store;
    if (store.OpenFileName.isEmpty())
        return;
    const std::optional<QByteArray> bytes = encodeText(engine.editor.text(), store.Encoding);
    if (!bytes)
        return;
    QSaveFile file(store.savFileName());
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size()) {
        file.cancelWriting();
        return;
    }
    file.commit();
}

} // namespace

bool autoSaveDue(const DocumentStore &store, const AutoSaveSettings &settings, const QDateTime &now)
{
    if (!store.DocumentLoaded || !store.isChanged() || !settings.AutomaticSave)
        return false;
    // A document never stamped has waited since forever.
    if (!store.LastAutoSaveTime.isValid())
        return true;
    const double elapsedDays = double(store.LastAutoSaveTime.msecsTo(now)) / MillisecondsPerDay;
    return elapsedDays >= settings.AutomaticSaveTime * AutoSaveMinuteInDays;
}

bool autoSaveWritesCopy(const DocumentStore &store, int saveType)
{
    return saveType == 1 || !store.Verified;
}

void performAutoSave(Engine &engine, FileDialogs &fileDialogs, int saveType, const QDateTime &now)
{
    engine.store.LastAutoSaveTime = now;
    if (autoSaveWritesCopy(engine.store, saveType))
        writeSavCopy(engine);
    else
        SaveFileMenuClick(engine, fileDialogs);
}

} // namespace tolvane
