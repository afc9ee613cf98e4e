#include "commands/FileCommands.h"

#include "commands/OpenFile.h"
#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/EditorZone.h"
#include "document/Engine.h"
#include "document/FileDialogs.h"
#include "document/FileNames.h"
#include "document/RegularFiles.h"
#include "document/SaveFile.h"
#include "texts/InterfaceTexts.h"
#include "texts/MessageText.h"

#include <QFileInfo>

#include <algorithm>

namespace tolvane {

namespace {

bool samePath(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A file, not a folder, of that name.
bool isFileNotFolder(const QString &path)
{
    return fileExists(path) && !isFolder(path);
}

bool isLoadedAndChanged(const DocumentStore &store)
{
    return store.DocumentLoaded && store.isChanged();
}

// The store is empty when this runs, or the caller has just emptied it.
void openPath(Engine &engine, const QString &path)
{
    engine.store.OpenFileName = path;
    OpenFile(engine);
}

// The document is given up for another file: after the question when it is
// changed, silently otherwise.
bool replaceDocumentWith(Engine &engine, FileDialogs &fileDialogs, const QString &path)
{
    if (isLoadedAndChanged(engine.store) && !askToReplaceDocument(engine, fileDialogs))
        return false;
    if (engine.store.DocumentLoaded)
        reinitializeDocument(engine);
    openPath(engine, path);
    return true;
}

// The save dialog, preset to the document's name and form.
std::optional<QString> chooseSaveFile(const DocumentStore &store, FileDialogs &fileDialogs)
{
    return fileDialogs.chooseSaveFile(store.OpenFileName, store.Base);
}

// The encodings in the choice box, current preselected.
std::optional<TextEncoding> chooseEncoding(Engine &engine, TextKey label, TextEncoding current)
{
    const QList<TextEncoding> &encodings = knownEncodings();
    QStringList names;
    for (const TextEncoding &encoding : encodings)
        names.append(encodingName(encoding));
    const std::optional<int> chosen
        = engine.dialogs.chooseItem(engine.texts.text(label), names, std::max(0, int(encodings.indexOf(current))));
    if (!chosen || *chosen < 0 || *chosen >= encodings.size())
        return std::nullopt;
    return encodings[*chosen];
}

// Reload's question before a changed document is read again: true for Yes.
bool confirmReload(Engine &engine)
{
    const DocumentStore &store = engine.store;
    const InterfaceTexts &texts = engine.texts;
    QString question = texts.text(TextKey::ThereAre) + QLatin1Char(' ');
    if (store.ChangeCount > 0)
        question += QString::number(store.ChangeCount) + QLatin1Char(' ');
    question += texts.text(TextKey::ReloadWithChanges);
    return engine.dialogs.ask(MessageIcon::Warning, question, Buttons::YesNo, Answer::No) == Answer::Yes;
}

// The file Reload reads: the one last saved or opened, when it is there.
QString reloadSource(const DocumentStore &store)
{
    if (isFileNotFolder(store.ReloadFileName))
        return store.ReloadFileName;
    if (isFileNotFolder(store.OpenFileName))
        return store.OpenFileName;
    return {};
}

} // namespace

void reinitializeDocument(Engine &engine)
{
    engine.store.Reinitialization();
    engine.editor.setReadOnly(true);
    engine.editor.setText(QString());
    if (engine.emptied)
        engine.emptied();
}

bool SaveFileMenuClick(Engine &engine, FileDialogs &fileDialogs)
{
    DocumentStore &store = engine.store;
    if (!store.DocumentLoaded)
        return true;
    // A name the document was given by a form switch, with no file behind it
    // yet, is confirmed in the save dialog first. A failed write there counts
    // as a failed save, so that no caller discards the document after it.
    if (!samePath(store.OpenFileName, store.LoadedFileName) && !isFileNotFolder(store.OpenFileName))
        return SaveFileAsMenuClick(engine, fileDialogs);
    if (!store.Verified && !confirmSaveUnverified(engine))
        return true;
    return writeDocumentFile(engine);
}

bool SaveFileAsMenuClick(Engine &engine, FileDialogs &fileDialogs)
{
    DocumentStore &store = engine.store;
    if (!store.DocumentLoaded)
        return true;
    if (!store.Verified && !confirmSaveUnverified(engine))
        return true;
    for (;;) {
        const std::optional<QString> chosen = chooseSaveFile(store, fileDialogs);
        if (!chosen || chosen->isEmpty())
            return true;
        if (!confirmOverwrite(engine, *chosen))
            continue;
        const std::optional<TextEncoding> encoding
            = chooseEncoding(engine, TextKey::EncodingChoice, store.Encoding);
        if (!encoding)
            return true;
        const TextEncoding previous = store.Encoding;
        store.Encoding = *encoding;
        if (writeDocumentAs(engine, *chosen))
            return true;
        store.Encoding = previous;
        return false;
    }
}

bool ReloadFileMenuClick(Engine &engine)
{
    DocumentStore &store = engine.store;
    const InterfaceTexts &texts = engine.texts;
    if (!isLoadedAndChanged(store))
        return false;

    if (!confirmReload(engine))
        return false;

    const QString source = reloadSource(store);
    if (source.isEmpty()) {
        engine.dialogs.error(quoted(store.ReloadFileName) + QLatin1Char(' ')
                             + texts.text(TextKey::DoesNotExist));
        return false;
    }
    reinitializeDocument(engine);
    openPath(engine, source);
    return true;
}

bool ReopenWithEncodingMenuClick(Engine &engine)
{
    DocumentStore &store = engine.store;
    if (!store.DocumentLoaded || (store.isChanged() && !confirmReload(engine)))
        return false;
    const QString source = reloadSource(store);
    if (source.isEmpty()) {
        engine.dialogs.error(quoted(store.ReloadFileName) + QLatin1Char(' ')
                             + engine.texts.text(TextKey::DoesNotExist));
        return false;
    }
    const std::optional<TextEncoding> encoding
        = chooseEncoding(engine, TextKey::EncodingChoice, store.Encoding);
    if (!encoding)
        return false;
    const QString key = absoluteFileName(source);
    store.ChosenEncodings.insert(key, *encoding);
    reinitializeDocument(engine);
    openPath(engine, source);
    // A choice the file cannot be opened in would refuse it for the rest of
    // the run.
    if (!store.DocumentLoaded)
        store.ChosenEncodings.remove(key);
    return true;
}

bool CloseFileMenuClick(Engine &engine, FileDialogs &fileDialogs)
{
    if (!engine.store.DocumentLoaded || !askToReplaceDocument(engine, fileDialogs))
        return false;
    reinitializeDocument(engine);
    return true;
}

bool askToReplaceDocument(Engine &engine, FileDialogs &fileDialogs)
{
    const DocumentStore &store = engine.store;
    if (!isLoadedAndChanged(store))
        return true;
    const QString question = engine.texts.text(TextKey::SaveChangesIn) + QLatin1Char(' ')
        + quoted(QFileInfo(store.OpenFileName).fileName()) + QLatin1Char('?');
    switch (engine.dialogs.ask(MessageIcon::Question, question, Buttons::YesNoCancel, Answer::Yes)) {
    case Answer::Yes:
        return SaveFileMenuClick(engine, fileDialogs);
    case Answer::No:
        return true;
    default:
        return false;
    }
}

bool openDroppedFile(Engine &engine, FileDialogs &fileDialogs, const QString &path)
{
    // The whole path: cutting a long one would open another file or none.
    return replaceDocumentWith(engine, fileDialogs, path);
}

bool openHandedOverFile(Engine &engine, FileDialogs &fileDialogs, const QString &path)
{
    return replaceDocumentWith(engine, fileDialogs, path);
}

bool openCommandLineFile(Engine &engine, const QString &path)
{
    if (path.isEmpty())
        return false;
    if (isFolder(path)) {
        engine.dialogs.error(quoted(path) + QLatin1Char(' ') + engine.texts.text(TextKey::IsAFolder));
        return false;
    }
    // A link loop is there but cannot be opened: OpenFile says so.
    if (fileNameKind(path) == FileNameKind::Missing) {
        engine.dialogs.error(quoted(path) + QLatin1Char(' ') + engine.texts.text(TextKey::DoesNotExist));
        return false;
    }
    // Opening makes the file's folder the current one, which would turn a
    // relative name into a different file.
    openPath(engine, absoluteFileName(path));
    return true;
}

bool closeQuery(Engine &engine, FileDialogs &fileDialogs)
{
    if (!askToReplaceDocument(engine, fileDialogs))
        return false;
    engine.store.discardWrittenSavFile();
    return true;
}

} // namespace tolvane
