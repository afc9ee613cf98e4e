/*
 * Loads the file named in the store through a chain of checks: existence, reading, text content
 * and kind. A failure at any of them resets the store, empties the editor through refuse and
 * returns false. After the last check the document is marked loaded, its lines are joined with CR
 * LF into the editor, and TextInLines runs on the result.
 */
#include "document/OpenFile.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/EditorZone.h"
#include "document/Engine.h"
#include "document/FileReader.h"
#include "document/KindDetection.h"
#include "document/VerificationCycle.h"
#include "ui/InterfaceTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tolvane {

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Leaves the editor empty and read-only; callers show their error themselves and return false
// afterwards.
void refuse(Engine &engine)
{
    engine.store.Reinitialization();
    engine.editor.setReadOnly(true);
    engine.editor.setText(QString());
}

// The file is made readable and writable for its owner while it is read, and
// gets its own permissions back afterwards.
class PermissionsHold {
public:
    explicit PermissionsHold(const QString &path)
        : m_path(path)
        , m_found(QFile::permissions(path))
    {
        const QFileDevice::Permissions normal = m_found | QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (normal != m_found)
            m_changed = QFile::setPermissions(path, normal);
    }
    ~PermissionsHold()
    {
        // Restores only what the constructor managed to change, so a file that already had both
        // rights is not touched.
        if (m_changed)
            QFile::setPermissions(m_path, m_found);
    }
    int found() const { return int(m_found.toInt()); }

private:
    QString m_path;
    QFileDevice::Permissions m_found;
    bool m_changed = false;
};

} // namespace

bool OpenFile(Engine &engine)
{
    DocumentStore &store = engine.store;
    const InterfaceTexts &texts = engine.texts;
    const QString path = store.OpenFileName;

    if (path.isEmpty() || !QFileInfo::exists(path)) {
        engine.dialogs.error(quoted(path) + QLatin1Char(' ') + texts.text(u"E26"));
        refuse(engine);
        return false;
    }
    store.BackupFileName = path + QStringLiteral(".bak");

    ReadResult result;
    {
        // The inner block ends the hold right after reading, so the permissions are back before
        // any error dialog waits for the user.
        PermissionsHold hold(path);
        // Keeps the permissions as found before the hold added owner read and write.
        store.OpenedAttributes = hold.found();
        result = readLinesFromFile(path, store);
    }
    if (result == ReadResult::CannotOpen) {
        engine.dialogs.error(texts.text(u"E1") + QLatin1Char(' ') + quoted(path) + QLatin1Char(' ')
                             + texts.text(u"E2"));
        refuse(engine);
        return false;
    }
    if (result == ReadResult::TooBig) {
        engine.dialogs.error(texts.text(u"E4"));
        refuse(engine);
        return false;
    }

    // No dialog here, because the check has already shown its own error.
    if (!CheckTextContent(engine)) {
        refuse(engine);
        return false;
    }
    store.Kind = DetectSubtitleKind(store);
    // Derived from Kind, so it must follow the detection.
    store.Base = timingBaseFor(store.Kind);
    if (store.Kind == SubtitleKind::Unknown) {
        engine.dialogs.error(texts.text(u"E8"));
        refuse(engine);
        return false;
    }

    store.DocumentLoaded = true;
    QDir::setCurrent(QFileInfo(path).absolutePath());
    engine.editor.setReadOnly(false);
    store.LoadedFileName = path;
    store.JustLoaded = true;

    QString text;
    // Counts a line end for every line, two characters more than the join needs: "a" and "b"
    // reserve 6 and fill 4.
    qsizetype size = 0;
    for (int i = 1; i <= store.LineCount; ++i)
        size += store.LineStore[i].size() + 2;
    text.reserve(size);
    for (int i = 1; i <= store.LineCount; ++i) {
        if (i > 1)
            text.append(u"\r\n");
        text.append(store.LineStore[i]);
    }
    store.ProgrammaticUpdate = true;
    engine.editor.colourAll(store.TextColour);
    engine.editor.setText(text);

    store.LastAutoSaveTime = QDateTime::currentDateTime();
    TextInLines(engine);
    // Reads the flag again instead of returning true, so the result follows whatever TextInLines
    // left in it.
    return store.DocumentLoaded;
}

} // namespace tolvane
