#include "commands/OpenFile.h"

#include "commands/AutoSave.h"
#include "commands/ReadingReport.h"
#include "commands/VerificationCycle.h"
#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/EditorZone.h"
#include "document/Engine.h"
#include "document/FileNames.h"
#include "document/FileReader.h"
#include "document/KindDetection.h"
#include "document/RegularFiles.h"
#include "document/Settings.h"
#include "document/StoreScopes.h"
#include "texts/InterfaceTexts.h"
#include "texts/MessageText.h"
#include "timing/FrameRateChange.h"

#include <QFileInfo>

namespace tolvane {

namespace {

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
        , m_found(filePermissionBits(path))
    {
        const QFileDevice::Permissions normal = m_found | QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (normal != m_found)
            m_changed = setFilePermissionBits(path, normal);
    }
    ~PermissionsHold()
    {
        if (m_changed)
            setFilePermissionBits(m_path, m_found);
    }
    int found() const { return int(m_found.toInt()); }

private:
    QString m_path;
    QFileDevice::Permissions m_found;
    bool m_changed = false;
};

// An auto-save copy of path that an earlier run left behind (a run that
// ended normally deleted its copy) and that is newer than the file: it may
// hold edits the file lacks.
bool hasNewerCopyFromEarlierRun(const DocumentStore &store, const QString &path)
{
    const QString sav = path + QStringLiteral(".sav");
    if (sav == store.WrittenSavFile || fileNameKind(sav) != FileNameKind::Regular)
        return false;
    return fileModifiedTime(sav) > fileModifiedTime(path);
}

// What reading found that the rest of opening needs.
struct FileRead {
    bool fromCopy = false;   // the text is the auto-saved copy's
    bool rateOfFile = false; // the file gave its own frame rate
};

std::optional<FileRead> readIntoEditor(Engine &engine)
{
    DocumentStore &store = engine.store;
    const InterfaceTexts &texts = engine.texts;
    const QString path = store.OpenFileName;

    // A name that leads somewhere but cannot be followed (a link loop) is
    // refused below as unreadable: it is there, so it does exist.
    if (path.isEmpty() || fileNameKind(path) == FileNameKind::Missing) {
        engine.dialogs.error(quoted(path) + QLatin1Char(' ') + texts.text(TextKey::DoesNotExist));
        refuse(engine);
        return std::nullopt;
    }
    store.BackupFileName = path + QStringLiteral(".bak");

    // The copy's text may replace the file's; the document keeps the file's
    // name, so that Save writes the text over the file with its backup.
    bool fromCopy = false;
    QString copy = path + QStringLiteral(".sav");
    if (engine.settings.OfferAutoSavedCopy && fileNameKind(path) == FileNameKind::Regular
        && hasNewerCopyFromEarlierRun(store, path)) {
        fromCopy
            = engine.dialogs.ask(MessageIcon::Question,
                                 quoted(copy) + QLatin1Char(' ') + texts.text(TextKey::NewerAutoSavedCopy),
                                 Buttons::YesNo, Answer::Yes)
            == Answer::Yes;
        // Whatever the answer, this run's own copy will take the name: the
        // other run's goes aside now, where nothing of this run touches it.
        const QString aside = moveAutoSaveCopyAside(copy);
        if (!aside.isEmpty()) {
            engine.dialogs.information(texts.text(TextKey::AutoSavedCopyKeptAs) + QLatin1Char(' ')
                                       + quoted(aside));
            copy = aside;
        }
    }

    ReadResult result = ReadResult::CannotOpen;
    QString text;
    ReadNotes notes;
    // Only a regular file is read, and only its permissions are touched: a
    // pipe or device is refused as unreadable.
    if (fileNameKind(path) == FileNameKind::Regular) {
        PermissionsHold hold(path);
        store.OpenedAttributes = hold.found();
        // A copy this run's auto-save wrote may be UTF-8 where the file
        // could not hold the text: it goes by the rule, never by the choice.
        ReadEncoding how{engine.settings.EncodingFallback, std::nullopt};
        if (!fromCopy)
            how.chosen = chosenEncodingFor(store, path);
        result = readLinesFromFile(fromCopy ? copy : path, store, &text, &notes, how);
    }
    if (result == ReadResult::CannotOpen) {
        engine.dialogs.error(texts.text(TextKey::CannotOpen) + QLatin1Char(' ') + quoted(path)
                             + QLatin1Char(' ') + texts.text(TextKey::ForReading));
        refuse(engine);
        return std::nullopt;
    }
    if (result == ReadResult::TooBig) {
        engine.dialogs.error(texts.text(TextKey::TextFileTooBig));
        refuse(engine);
        return std::nullopt;
    }

    if (!CheckTextContent(engine)) {
        refuse(engine);
        return std::nullopt;
    }
    store.Kind = notes.kind;
    store.Base = timingBaseFor(store.Kind);
    if (store.Kind == SubtitleKind::Unknown) {
        engine.dialogs.error(texts.text(TextKey::UnknownSubtitleType));
        refuse(engine);
        return std::nullopt;
    }

    // Text that decoding altered is never passed off as the file's own.
    if (notes.invalidBytesLine > 0)
        engine.dialogs.warning(texts.text(TextKey::InvalidBytesReplaced) + QLatin1Char(' ')
                               + QString::number(notes.invalidBytesLine) + QLatin1Char('.'));
    // A save would silently shorten the file.
    if (notes.linesLeftOut)
        engine.dialogs.warning(texts.text(TextKey::TooManyLinesLoaded));

    store.DocumentLoaded = true;
    // The folder's name is cut from the document's as a string: asking Qt's
    // file calls would lose bytes that are not UTF-8.
    store.SourceFileName = absoluteFileName(path);
    enterFolder(QFileInfo(store.SourceFileName).absolutePath());
    engine.editor.setReadOnly(false);
    store.LoadedFileName = path;
    store.JustLoaded = true;

    {
        const ProgrammaticUpdateScope update(store);
        engine.editor.colourAll(engine.settings.TextColour);
        engine.editor.setText(text);
    }

    store.LastAutoSaveTime = QDateTime::currentDateTime();
    const bool rateOfFile = ReportReading(engine, notes.dropped, notes.frameRate);
    return FileRead{fromCopy, rateOfFile};
}

} // namespace

std::optional<TextEncoding> chosenEncodingFor(const DocumentStore &store, const QString &path)
{
    const auto found = store.ChosenEncodings.constFind(absoluteFileName(path));
    if (found == store.ChosenEncodings.cend())
        return std::nullopt;
    return *found;
}

void forgetChosenEncoding(DocumentStore &store, const QString &path)
{
    store.ChosenEncodings.remove(absoluteFileName(path));
}

bool OpenFile(Engine &engine)
{
    const std::optional<FileRead> read = readIntoEditor(engine);
    if (!read)
        return false;
    DocumentStore &store = engine.store;
    TextInLines(engine);
    GetFrameRate(engine);
    // The file's own rate counts as a film's: read, not assumed. A film
    // beside the file, whose rate replaces it, still wins.
    if (read->rateOfFile)
        store.FrameRateFromVideo = true;
    if (read->fromCopy && store.DocumentLoaded) {
        // Not the file's text, and not checked by the user yet.
        store.TextEdited = true;
        store.Verified = false;
    }
    return store.DocumentLoaded;
}

bool OpenFileForCheck(Engine &engine)
{
    return readIntoEditor(engine).has_value();
}

} // namespace tolvane
