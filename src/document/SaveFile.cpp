#include "document/SaveFile.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/EditorZone.h"
#include "document/Engine.h"
#include "document/FileNames.h"
#include "document/RegularFiles.h"
#include "document/SafeFileWrite.h"
#include "document/Settings.h"
#include "document/TextEncoding.h"
#include "texts/InterfaceTexts.h"
#include "texts/MessageText.h"

#include <algorithm>

namespace tolvane {

namespace {

// Names are case-sensitive here: "FILM.SUB" beside "film.sub" is another
// file, and a link to the document's file is that file.
bool sameFile(const QString &a, const QString &b)
{
    return a == b || namesLeadToOneFile(a, b);
}

bool makeWritable(const QString &path)
{
    const QFileDevice::Permissions p = filePermissionBits(path);
    return (p & QFileDevice::WriteOwner) || setFilePermissionBits(path, p | QFileDevice::WriteOwner);
}

// A read-only document file is made writable for the save (a temporary file
// refuses to replace a file its owner may not write); when the save stops
// before the file was replaced, the file gets its own mode back.
class WritableWhileSaving {
public:
    explicit WritableWhileSaving(const QString &path)
        : m_path(path)
        , m_found(filePermissionBits(path))
    {
        if (fileExists(path) && !(m_found & QFileDevice::WriteOwner))
            m_changed = setFilePermissionBits(path, m_found | QFileDevice::WriteOwner);
    }
    ~WritableWhileSaving()
    {
        if (m_changed && !m_done)
            setFilePermissionBits(m_path, m_found);
    }
    void done() { m_done = true; }

private:
    QString m_path;
    QFileDevice::Permissions m_found;
    bool m_changed = false;
    bool m_done = false;
};

void showCannotWrite(Engine &engine, const QString &path, WrittenName shown = WrittenName::Quoted)
{
    engine.dialogs.error(engine.texts.text(TextKey::E37) + QLatin1Char(' ')
                         + (shown == WrittenName::Quoted ? quoted(path) : path) + QLatin1Char('!'));
}

} // namespace

bool confirmSaveUnverified(Engine &engine)
{
    return engine.dialogs.ask(MessageIcon::Warning, engine.texts.text(TextKey::E28), Buttons::YesNo,
                              Answer::No)
        == Answer::Yes;
}

bool writeKeepingBackup(Engine &engine, const QString &name, const QString &backup, const QByteArray &bytes,
                        int permissions, WrittenName shown)
{
    const DocumentStore &store = engine.store;
    const InterfaceTexts &texts = engine.texts;
    const QString path = finalLinkTarget(name);
    if (fileNameKind(path) == FileNameKind::Other) {
        showCannotWrite(engine, name, shown);
        return false;
    }
    const bool backUp = engine.settings.BackupSave && fileExists(path);
    bool removeOldBackup = engine.settings.BackupSave && fileExists(backup);
    // The file the subtitle was read from is never given up for a backup:
    // it may be all that is left of the subtitle as it was.
    if (removeOldBackup && namesLeadToOneFile(backup, store.SourceFileName)) {
        if (backUp) {
            engine.dialogs.error(quoted(backup) + QLatin1Char(' ') + texts.text(TextKey::E70) + QLatin1Char(' ')
                                 + quoted(name) + QLatin1Char('!'));
            return false;
        }
        removeOldBackup = false;
    }

    WritableWhileSaving writable(path);

    // The new content is written aside first; only when that worked is the
    // previous file moved to its backup name and the new one put in place.
    SafeFileWrite file(path);
    if (!file.write(bytes)) {
        showCannotWrite(engine, name, shown);
        return false;
    }

    if (removeOldBackup) {
        makeWritable(backup);
        if (!removeFile(backup)) {
            engine.dialogs.error(texts.text(TextKey::E19) + QLatin1Char(' ') + quoted(backup) + QLatin1Char('!'));
            return false;
        }
    }
    if (backUp) {
        if (!renameFile(path, backup)) {
            engine.dialogs.error(texts.text(TextKey::E20) + QLatin1Char(' ') + quoted(path) + QLatin1Char(' ')
                                 + texts.text(TextKey::E21) + QLatin1Char(' ') + quoted(backup) + QLatin1Char('!'));
            return false;
        }
        writable.done();
        if (permissions != 0)
            setFilePermissionBits(backup, QFileDevice::Permissions::fromInt(permissions));
    }
    if (!file.commit()) {
        // The previous file goes back to its place rather than staying only
        // under the backup name.
        if (backUp && renameFile(backup, path) && permissions != 0)
            setFilePermissionBits(path, QFileDevice::Permissions::fromInt(permissions));
        showCannotWrite(engine, name, shown);
        return false;
    }
    writable.done();
    if (permissions != 0)
        setFilePermissionBits(path, QFileDevice::Permissions::fromInt(permissions));
    return true;
}

QString unencodableRefusal(const Engine &engine, const QString &name, const QString &text, int bad)
{
    QString message = unencodableMessage(engine.texts, name);
    const DocumentStore &store = engine.store;
    if (!store.Verified || store.RecordCount == 0 || bad < 0)
        return message;
    const qint64 line = QStringView(text).first(std::min<qsizetype>(bad, text.size())).count(u'\n') + 1;
    // A MicroDVD record is one line; a SubRip record starts at its counter
    // and takes its text lines and three more.
    int record = int(std::clamp<qint64>(line, 1, store.RecordCount));
    if (store.Base == TimingBase::Times) {
        record = 1;
        qint64 nextStart = 1;
        while (record < store.RecordCount) {
            nextStart += store.RecordText[record].count(u'|') + 4;
            if (nextStart > line)
                break;
            ++record;
        }
    }
    return message + QStringLiteral("\r\n") + engine.texts.text(TextKey::E82) + QLatin1Char(' ')
        + QString::number(record);
}

bool writeDocumentFile(Engine &engine)
{
    DocumentStore &store = engine.store;
    const QString name = store.OpenFileName;

    const QString text = engine.editor.text();
    TextEncoding encoding = store.Encoding;
    std::optional<QByteArray> bytes = encodeText(text, encoding);
    if (!bytes && engine.settings.OfferUtf8OnSave) {
        // Without a mark, so that the file reads back as UTF-8 by the rule.
        const TextEncoding utf8{TextEncoding::Utf8, false};
        const QString question = utf8OfferMessage(engine.texts, name, encodingName(encoding),
                                                  charactersNotHeld(text, encoding));
        if (engine.dialogs.ask(MessageIcon::Question, question, Buttons::YesNo, Answer::Yes) != Answer::Yes)
            return false;
        encoding = utf8;
        bytes = encodeText(text, encoding);
    }
    if (!bytes) {
        int bad = -1;
        encodeText(text, encoding, &bad);
        engine.dialogs.error(unencodableRefusal(engine, name, text, bad));
        return false;
    }

    // Saved through a link, the file it leads to is backed up and replaced;
    // the link stays as it was.
    const QString path = finalLinkTarget(name);
    const QString backup = path == name ? store.BackupFileName : path + QStringLiteral(".bak");
    if (!writeKeepingBackup(engine, name, backup, *bytes, store.OpenedAttributes))
        return false;

    store.Encoding = encoding;
    store.ChangeCount = 0;
    store.TextEdited = false;
    store.ReportedChangeCount = 0;
    return true;
}

bool confirmOverwrite(Engine &engine, const QString &chosenPath)
{
    // A link that leads nowhere yet is a name taken too: writing through it
    // would create a file elsewhere.
    if (!nameTaken(chosenPath) || sameFile(chosenPath, engine.store.OpenFileName))
        return true;
    return engine.dialogs.ask(MessageIcon::Question, engine.texts.text(TextKey::E29), Buttons::YesNo, Answer::No)
        == Answer::Yes;
}

bool writeDocumentAs(Engine &engine, const QString &chosenPath)
{
    DocumentStore &store = engine.store;
    // The document takes the new name only once its file is written: a
    // user who sees the new name believes the file is there.
    const QString previousName = store.OpenFileName;
    const QString previousBackup = store.BackupFileName;
    const int previousAttributes = store.OpenedAttributes;
    // Written over another file, the text takes that file's permissions,
    // and keeps them in later saves.
    if (!sameFile(chosenPath, store.OpenFileName) && fileNameKind(chosenPath) == FileNameKind::Regular)
        store.OpenedAttributes = int(filePermissionBits(chosenPath).toInt());
    store.OpenFileName = chosenPath;
    store.BackupFileName = chosenPath + QStringLiteral(".bak");
    if (!writeDocumentFile(engine)) {
        store.OpenFileName = previousName;
        store.BackupFileName = previousBackup;
        store.OpenedAttributes = previousAttributes;
        return false;
    }
    store.ReloadFileName = store.OpenFileName;
    // The document now stands for this file.
    store.SourceFileName = store.OpenFileName;
    return true;
}

bool saveDocumentAs(Engine &engine, const QString &chosenPath)
{
    return confirmOverwrite(engine, chosenPath) && writeDocumentAs(engine, chosenPath);
}

} // namespace tolvane
