#include "document/SaveFile.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/EditorZone.h"
#include "document/Engine.h"
#include "document/Settings.h"
#include "document/TextEncoding.h"
#include "ui/InterfaceTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tolvane {

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QFileDevice::Permissions openedPermissions(const DocumentStore &store)
{
    return QFileDevice::Permissions::fromInt(store.OpenedAttributes);
}

bool makeWritable(const QString &path)
{
    const QFileDevice::Permissions p = QFile::permissions(path);
    return (p & QFileDevice::WriteOwner) || QFile::setPermissions(path, p | QFileDevice::WriteOwner);
}

bool samePath(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool confirmSaveUnverified(Engine &engine)
{
    return engine.dialogs.ask(MessageIcon::Warning, engine.texts.text(u"E28"), Buttons::YesNo,
                              Answer::No)
        == Answer::Yes;
}

bool writeDocumentFile(Engine &engine)
{
    DocumentStore &store = engine.store;
    const InterfaceTexts &texts = engine.texts;
    const QString path = store.OpenFileName;

    int bad = -1;
    const std::optional<QByteArray> bytes = encodeText(engine.editor.text(), store.Encoding, &bad);
    if (!bytes) {
        engine.dialogs.error(texts.text(u"E64") + QLatin1Char(' ') + quoted(path));
        return false;
    }

    // The new content is written aside first; only when that worked is the
    // previous file moved to its backup name and the new one put in place.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size()) {
        file.cancelWriting();
        engine.dialogs.error(texts.text(u"E37") + QLatin1Char(' ') + quoted(path) + QLatin1Char('!'));
        return false;
    }

    const QString backup = store.BackupFileName;
    if (engine.settings.BackupSave && QFileInfo::exists(backup)) {
        makeWritable(backup);
        if (!QFile::remove(backup)) {
            file.cancelWriting();
            engine.dialogs.error(texts.text(u"E19") + QLatin1Char(' ') + quoted(backup) + QLatin1Char('!'));
            return false;
        }
    }
    if (QFileInfo::exists(path)) {
        makeWritable(path);
        if (engine.settings.BackupSave) {
            if (!QFile::rename(path, backup)) {
                file.cancelWriting();
                engine.dialogs.error(texts.text(u"E20") + QLatin1Char(' ') + quoted(path) + QLatin1Char(' ')
                                     + texts.text(u"E21") + QLatin1Char(' ') + quoted(backup)
                                     + QLatin1Char('!'));
                return false;
            }
            if (store.OpenedAttributes != 0)
                QFile::setPermissions(backup, openedPermissions(store));
        }
    }
    if (!file.commit()) {
        engine.dialogs.error(texts.text(u"E37") + QLatin1Char(' ') + quoted(path) + QLatin1Char('!'));
        return false;
    }
    if (store.OpenedAttributes != 0)
        QFile::setPermissions(path, openedPermissions(store));

    store.ChangeCount = 0;
    store.TextEdited = false;
    store.ReportedChangeCount = 0;
    return true;
}

bool saveDocumentAs(Engine &engine, const QString &chosenPath)
{
    DocumentStore &store = engine.store;
    if (QFileInfo::exists(chosenPath) && !samePath(chosenPath, store.OpenFileName)
        && engine.dialogs.ask(MessageIcon::Question, engine.texts.text(u"E29"), Buttons::YesNo,
                              Answer::No)
            != Answer::Yes)
        return false;
    store.OpenFileName = chosenPath;
    store.BackupFileName = chosenPath + QStringLiteral(".bak");
    if (!writeDocumentFile(engine))
        return false;
    store.ReloadFileName = store.OpenFileName;
    return true;
}

} // namespace tolvane
