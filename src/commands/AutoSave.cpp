#include "commands/AutoSave.h"

#include "commands/FileCommands.h"
#include "document/DocumentStore.h"
#include "document/EditorZone.h"
#include "document/Engine.h"
#include "document/FileNames.h"
#include "document/RegularFiles.h"
#include "document/SafeFileWrite.h"
#include "document/TextEncoding.h"
#include "document/Dialogs.h"
#include "texts/InterfaceTexts.h"
#include "texts/MessageText.h"

namespace tolvane {

namespace {

constexpr double MillisecondsPerDay = 86400000.0;

// More numbered copies than anyone keeps by hand: the search stops there.
constexpr int MaxAsideNumber = 9999;

// The copy holds the document's text: it gets the document's own
// permission bits, and owner-only ones when those cannot be found.
QFileDevice::Permissions copyPermissions(const QString &document)
{
    if (!fileExists(document))
        return QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    return filePermissionBits(document);
}

// A failure of any kind leaves the copy as it was. False when it was not
// written.
bool writeSavCopy(Engine &engine)
{
    DocumentStore &store = engine.store;
    if (store.OpenFileName.isEmpty())
        return false;
    // A text the document's encoding cannot hold is kept in UTF-8 rather
    // than not at all; the copy reads back as UTF-8 by the rule.
    const QString text = engine.editor.text();
    std::optional<QByteArray> bytes = encodeText(text, store.Encoding);
    if (!bytes)
        bytes = encodeText(text, {TextEncoding::Utf8, false});
    if (!bytes)
        return false;
    const QString name = store.savFileName();
    if (name != store.WrittenSavFile && fileNameKind(name) == FileNameKind::Regular
        && moveAutoSaveCopyAside(name).isEmpty())
        return false;
    SafeFileWrite file(name);
    if (!file.write(*bytes, copyPermissions(store.OpenFileName)) || !file.commit())
        return false;
    // A copy under the document's earlier name (before a form switch) is
    // outdated by this one.
    if (store.WrittenSavFile != name)
        store.discardWrittenSavFile();
    store.WrittenSavFile = name;
    store.SavCopyFailureShown = false;
    return true;
}

} // namespace

QString moveAutoSaveCopyAside(const QString &savName)
{
    if (fileNameKind(savName) != FileNameKind::Regular)
        return {};
    for (int number = 1; number <= MaxAsideNumber; ++number) {
        const QString aside = savName + QLatin1Char('.') + QString::number(number);
        if (renameFile(savName, aside))
            return aside;
        // Refused for another reason than a taken name: the folder is not
        // writable, or the copy went away.
        if (!nameTaken(aside))
            return {};
    }
    return {};
}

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

bool performAutoSave(Engine &engine, FileDialogs &fileDialogs, int saveType, const QDateTime &now)
{
    engine.store.LastAutoSaveTime = now;
    if (autoSaveWritesCopy(engine.store, saveType))
        return writeSavCopy(engine);
    SaveFileMenuClick(engine, fileDialogs);
    return true;
}

void reportUnwrittenSavCopy(Engine &engine)
{
    DocumentStore &store = engine.store;
    if (store.SavCopyFailureShown)
        return;
    store.SavCopyFailureShown = true;
    engine.dialogs.warning(engine.texts.text(TextKey::AutoSaveNotWritten) + QLatin1Char(' ')
                           + quoted(store.savFileName()));
}

} // namespace tolvane
