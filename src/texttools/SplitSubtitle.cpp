#include "texttools/SplitSubtitle.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/FileKeptAside.h"
#include "document/FileNames.h"
#include "document/RegularFiles.h"
#include "document/SafeFileWrite.h"
#include "document/Settings.h"
#include "document/TextEncoding.h"
#include "document/TimeValues.h"
#include "texts/InterfaceTexts.h"
#include "texts/MessageText.h"


#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

namespace tolvane {

namespace {

const QLatin1String CrLf("\r\n");

bool isAsciiDigit(char16_t code)
{
    return code >= u'0' && code <= u'9';
}

// Copy, backspace, paste and cut.
bool isEditingKey(char16_t code)
{
    return code == 3 || code == 8 || code == 22 || code == 24;
}

qint64 frames(const DocumentStore &store, qint64 ms)
{
    return framesFromMs(ms, store.FrameRate);
}

// The first frame that starts at or after the moment.
qint64 framesUp(const DocumentStore &store, qint64 ms)
{
    return qint64(std::ceil(static_cast<long double>(ms) * store.FrameRate / 1000.0L));
}

QString timeText(const Engine &engine, qint64 ms)
{
    return splitTimeText(engine.store, ms, engine.settings.CommaInSubRip);
}

void showCannotWrite(Engine &engine, const QString &path)
{
    engine.dialogs.error(engine.texts.text(TextKey::CannotWriteIn) + QLatin1Char(' ') + path
                         + QLatin1Char('!'));
}

void refuseMoment(Engine &engine, SplitUnit unit)
{
    const DocumentStore &store = engine.store;
    const qint64 first = store.RecordStart[1];
    const qint64 last = store.RecordEnd[store.RecordCount];
    QString text = engine.texts.text(TextKey::ChooseAValueIn);
    if (unit == SplitUnit::Frame) {
        text += QStringLiteral(" [") + QString::number(framesUp(store, first) + 1) + QStringLiteral("..")
            + QString::number(framesUp(store, last) - 1) + QLatin1Char(']');
    } else {
        text += CrLf + QLatin1Char('[') + timeText(engine, first + 1) + QStringLiteral("..")
            + timeText(engine, last - 1) + QLatin1Char(']');
    }
    engine.dialogs.error(text);
}

// The record the moment falls inside, to be divided only when the user
// agrees. True when there is none or the user chose OK.
bool agreeToDivide(Engine &engine, qint64 moment, SplitUnit unit)
{
    const DocumentStore &store = engine.store;
    for (int i = 1; i <= store.RecordCount; ++i) {
        const qint64 start = store.RecordStart[i];
        const qint64 end = store.RecordEnd[i];
        if (!(start < moment && moment < end))
            continue;
        const QString range = unit == SplitUnit::Frame
            ? QString::number(framesUp(store, start)) + QStringLiteral("..") + QString::number(framesUp(store, end))
            : timeText(engine, start) + QStringLiteral("..") + timeText(engine, end);
        const QString question = engine.texts.text(TextKey::DividePointInALine) + QStringLiteral(" (") + range
            + QLatin1Char(')') + CrLf + engine.texts.text(TextKey::DivideThisLine);
        return engine.dialogs.ask(MessageIcon::Warning, question, Buttons::OkCancel, Answer::Ok) == Answer::Ok;
    }
    return true;
}

// One record in MicroDVD form, times already moved.
void appendFrameLine(const DocumentStore &store, QString &out, qint64 start, qint64 end, const QString &text)
{
    out += QLatin1Char('{') + QString::number(frames(store, start)) + QStringLiteral("}{")
        + QString::number(frames(store, end)) + QLatin1Char('}') + text + CrLf;
}

// One SubRip block, times already moved.
void appendBlock(QString &out, int number, qint64 start, qint64 end, const QString &text, bool comma)
{
    QString lines = text;
    lines.replace(u'|', CrLf);
    out += QString::number(number) + CrLf + FormatTime(quint32(start), comma) + QStringLiteral(" --> ")
        + FormatTime(quint32(end), comma) + CrLf + lines + CrLf + CrLf;
}

// A file that is written aside and put in place only when both are ready.
struct PendingFile {
    QString name;
    QByteArray bytes;
    bool existed = false;
    std::unique_ptr<SafeFileWrite> file;
};

// Refuses, with a message, two of the new names and the document's file that
// lead to one file: the split would write one part over the other, or over
// the subtitle itself.
bool namesLeadToDifferentFiles(Engine &engine, const SplitFileNames &names)
{
    const DocumentStore &store = engine.store;
    const QString pairs[][2] = {{store.OpenFileName, names.first},    {store.OpenFileName, names.second},
                                {store.SourceFileName, names.first},  {store.SourceFileName, names.second},
                                {names.first, names.second}};
    for (const auto &pair : pairs) {
        if (namesLeadToOneFile(pair[0], pair[1])) {
            engine.dialogs.error(quoted(pair[0]) + QLatin1Char(' ') + engine.texts.text(TextKey::And)
                                 + QLatin1Char(' ') + quoted(pair[1]) + QLatin1Char(' ')
                                 + engine.texts.text(TextKey::LeadToTheSameFile));
            return false;
        }
    }
    return true;
}

// The file name after the last "/": what the result message shows.
QString nameWithoutFolder(const QString &path)
{
    return path.sliced(path.lastIndexOf(u'/') + 1);
}

} // namespace

SplitFileNames splitFileNames(const QString &path, const QString &segmentText)
{
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot that opens the file name (a hidden file) is part of the name.
    const qsizetype at = dot > nameStart ? dot : path.size();
    SplitFileNames names{path, path};
    names.first.insert(at, QLatin1Char(' ') + segmentText + QLatin1Char('1'));
    names.second.insert(at, QLatin1Char(' ') + segmentText + QLatin1Char('2'));
    return names;
}

bool splitMomentInside(const DocumentStore &store, qint64 moment)
{
    return store.RecordCount > 0 && store.RecordStart[1] < moment && moment < store.RecordEnd[store.RecordCount];
}

qint64 defaultSplitMoment(const DocumentStore &store, qint64 videoLengthMs)
{
    if (videoLengthMs > 0)
        return videoLengthMs / 2;
    if (store.RecordCount < 1)
        return 0;
    return (qint64(store.RecordStart[1]) + store.RecordEnd[store.RecordCount]) / 2;
}

QString splitFrameText(const DocumentStore &store, qint64 moment)
{
    return QString::number(frames(store, moment));
}

int splitFrameDigits(const DocumentStore &store)
{
    const qint64 last = store.RecordCount > 0 ? store.RecordEnd[store.RecordCount] : 0;
    return int(QString::number(frames(store, last)).size());
}

QString splitTimeText(const DocumentStore &, qint64 moment, bool commaInSubRip)
{
    // Two hour digits hold everything below 100 hours.
    return FormatTime(quint32(std::clamp<qint64>(moment, 0, qint64(TimeTextLimit) - 1)), commaInSubRip);
}

std::optional<qint64> splitMomentFromFrameText(const DocumentStore &store, QStringView text)
{
    if (!IsDigitsOnly(text) || text.size() > 12)
        return std::nullopt;
    return msFromFrames(text.toLongLong(), store.FrameRate);
}

std::optional<qint64> splitMomentFromTimeText(QStringView text)
{
    // hh:mm:ss,zzz with minutes and seconds below 60, "," or ".".
    static constexpr std::array<char16_t, 12> pattern{u'9', u'9', u':', u'5', u'9', u':',
                                                      u'5', u'9', u',', u'9', u'9', u'9'};
    if (text.size() != 12)
        return std::nullopt;
    for (int i = 0; i < 12; ++i) {
        const char16_t c = text[i].unicode();
        const char16_t p = pattern[size_t(i)];
        const bool fits = p == u':' ? c == u':'
            : p == u','             ? (c == u',' || c == u'.')
                                    : (isAsciiDigit(c) && c <= p);
        if (!fits)
            return std::nullopt;
    }
    return ParseTimeText(text);
}

bool frameFieldAccepts(char16_t code)
{
    return isAsciiDigit(code) || isEditingKey(code);
}

bool splitTimeFieldAccepts(char16_t code)
{
    return isAsciiDigit(code) || code == u':' || code == u',' || code == u'.' || isEditingKey(code);
}

bool segmentFieldAccepts(char16_t code)
{
    return !QStringView(u"./<>?\\|").contains(QChar(code));
}

bool segmentTextHolds(QChar c)
{
    // The control keys pass the field's key filter as commands; as text a
    // control character or a line break would split or garble a name.
    const QChar::Category category = c.category();
    return segmentFieldAccepts(c.unicode()) && category != QChar::Other_Control
        && category != QChar::Separator_Line && category != QChar::Separator_Paragraph;
}

QString segmentTextOrDefault(const QString &text)
{
    // A pasted text passes no key filter: what the field refuses to take
    // as typed is left out here, so no name leads into another folder.
    QString cleaned;
    for (const QChar c : text) {
        if (segmentTextHolds(c))
            cleaned += c;
    }
    cleaned.truncate(SegmentTextLimit);
    return cleaned.isEmpty() ? DefaultSegmentText.toString() : cleaned;
}

SplitTexts splitTexts(const DocumentStore &store, qint64 moment, bool commaInSubRip)
{
    SplitTexts out;
    const int count = store.RecordCount;
    const bool microDvdForm = store.Base == TimingBase::Frames;
    const auto moved = [moment](qint64 ms) { return std::max<qint64>(ms - moment, 0); };
    int k = 1;
    int firstNumber = 0;
    int secondNumber = 0;
    for (; k <= count && store.RecordEnd[k] <= moment; ++k) {
        if (microDvdForm)
            appendFrameLine(store, out.first, store.RecordStart[k], store.RecordEnd[k], store.RecordText[k]);
        else
            appendBlock(out.first, ++firstNumber, store.RecordStart[k], store.RecordEnd[k], store.RecordText[k],
                        commaInSubRip);
    }
    if (k <= count && store.RecordStart[k] < moment) {
        const QString &text = store.RecordText[k];
        if (microDvdForm) {
            appendFrameLine(store, out.first, store.RecordStart[k], moment, text);
            appendFrameLine(store, out.second, 0, moved(store.RecordEnd[k]), text);
        } else {
            appendBlock(out.first, ++firstNumber, store.RecordStart[k], moment, text, commaInSubRip);
            appendBlock(out.second, ++secondNumber, 0, moved(store.RecordEnd[k]), text, commaInSubRip);
        }
        ++k;
    }
    for (; k <= count; ++k) {
        const qint64 start = moved(store.RecordStart[k]);
        const qint64 end = moved(store.RecordEnd[k]);
        if (microDvdForm)
            appendFrameLine(store, out.second, start, end, store.RecordText[k]);
        else
            appendBlock(out.second, ++secondNumber, start, end, store.RecordText[k], commaInSubRip);
    }
    return out;
}

std::optional<SplitFileNames> SplitSubtitle(Engine &engine, qint64 moment, SplitUnit unit,
                                            const QString &segmentText)
{
    const DocumentStore &store = engine.store;
    if (!splitMomentInside(store, moment)) {
        refuseMoment(engine, unit);
        return std::nullopt;
    }
    if (!agreeToDivide(engine, moment, unit))
        return std::nullopt;

    const SplitFileNames names = splitFileNames(store.OpenFileName, segmentTextOrDefault(segmentText));
    if (!namesLeadToDifferentFiles(engine, names))
        return std::nullopt;
    const SplitTexts texts = splitTexts(store, moment, engine.settings.CommaInSubRip);
    std::array<PendingFile, 2> files;
    files[0].name = names.first;
    files[1].name = names.second;
    const std::array<const QString *, 2> contents{&texts.first, &texts.second};

    for (size_t i = 0; i < files.size(); ++i) {
        PendingFile &pending = files[i];
        // Only regular files are replaced, and a link keeps leading to the
        // file it names.
        const FileNameKind kind = fileNameKind(pending.name);
        if (kind == FileNameKind::Other) {
            showCannotWrite(engine, pending.name);
            return std::nullopt;
        }
        pending.existed = kind == FileNameKind::Regular;
        // A link that leads nowhere yet is asked about too: writing through
        // it creates a file wherever it leads.
        if (nameTaken(pending.name)
            && engine.dialogs.ask(MessageIcon::Question,
                                  quoted(pending.name) + CrLf
                                      + engine.texts.text(TextKey::FileExistsOverwrite),
                                  Buttons::YesNo, Answer::No)
                != Answer::Yes)
            return std::nullopt;
        const std::optional<QByteArray> bytes = encodeText(*contents[i], store.Encoding);
        if (!bytes) {
            engine.dialogs.error(unencodableMessage(engine.texts, pending.name));
            return std::nullopt;
        }
        pending.bytes = *bytes;
    }

    // Both are written aside before either is put in place, so a failure
    // leaves neither new file behind; a link keeps leading to the file it
    // names.
    for (PendingFile &pending : files) {
        pending.file = std::make_unique<SafeFileWrite>(pending.name);
        if (!pending.file->write(pending.bytes)) {
            showCannotWrite(engine, pending.name);
            return std::nullopt;
        }
    }
    // The first file's previous content waits beside it until the second
    // is in place, to go back should the second fail.
    const QString firstTarget = finalLinkTarget(files[0].name);
    std::optional<FileKeptAside> previous;
    if (files[0].existed) {
        previous.emplace(firstTarget);
        if (!previous->kept()) {
            showCannotWrite(engine, files[0].name);
            return std::nullopt;
        }
    }
    if (!files[0].file->commit()) {
        showCannotWrite(engine, files[0].name);
        return std::nullopt;
    }
    if (!files[1].file->commit()) {
        if (previous)
            previous->restore();
        else
            removeFile(firstTarget);
        showCannotWrite(engine, files[1].name);
        return std::nullopt;
    }
    return names;
}

std::optional<qint64> splitMomentFromVideo(Engine &engine, const QString &videoPath, qint64 lengthMs)
{
    if (!fileExists(videoPath)) {
        engine.dialogs.error(QLatin1Char('"') + videoPath + QStringLiteral("\" ")
                             + engine.texts.text(TextKey::DoesNotExist));
        return std::nullopt;
    }
    if (lengthMs <= 0) {
        engine.dialogs.error(engine.texts.text(TextKey::VideoLengthUnknown));
        return std::nullopt;
    }
    const DocumentStore &store = engine.store;
    if (store.RecordCount < 1 || lengthMs >= store.RecordEnd[store.RecordCount]) {
        engine.dialogs.error(engine.texts.text(TextKey::VideoFileTooLong));
        return std::nullopt;
    }
    return lengthMs;
}

QString splitResultText(const Engine &engine, const SplitFileNames &names)
{
    return quoted(nameWithoutFolder(engine.store.OpenFileName)) + QLatin1Char(' ')
        + engine.texts.text(TextKey::WasSplitInto) + CrLf + quoted(names.first) + QLatin1Char(' ')
        + engine.texts.text(TextKey::And) + QLatin1Char(' ') + quoted(names.second);
}

} // namespace tolvane
