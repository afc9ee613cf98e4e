#include "texttools/LoadSaveText.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/FileReader.h"
#include "document/KindDetection.h"
#include "document/RecordWriter.h"
#include "document/RegularFiles.h"
#include "document/SaveFile.h"
#include "document/Settings.h"
#include "document/TextEncoding.h"
#include "texts/InterfaceTexts.h"
#include "texts/MessageText.h"
#include "timing/ChangeReport.h"

#include <algorithm>
#include <memory>

namespace tolvane {

namespace {

bool confirmLineCount(Engine &engine, TextKey question)
{
    return engine.dialogs.ask(MessageIcon::Warning, engine.texts.text(question), Buttons::YesNo, Answer::No)
        == Answer::Yes;
}

// A line as a message names it: between quotes, a long one by its start.
QString namedLine(const QString &line)
{
    constexpr qsizetype shown = 60;
    if (line.size() <= shown)
        return quoted(line);
    const qsizetype cut = line[shown - 1].isHighSurrogate() ? shown - 1 : shown;
    return quoted(line.left(cut) + QStringLiteral("..."));
}

// The document is written in its encoding: a line it cannot hold would
// leave the document unsaveable, so the file is refused naming the first.
bool linesFitEncoding(Engine &engine, const QStringList &lines)
{
    int bad = -1;
    if (encodeText(lines.join(u"\r\n"), engine.store.Encoding, &bad))
        return true;
    // The joined lines hold no line breaks of their own.
    qsizetype offset = 0;
    int line = 0;
    while (line + 1 < lines.size() && offset + lines[line].size() + 2 <= bad)
        offset += lines[line++].size() + 2;
    engine.dialogs.error(engine.texts.text(TextKey::TextNotInSubtitleEncoding) + QLatin1Char(' ')
                         + QString::number(line + 1) + QStringLiteral(": ") + namedLine(lines[line]));
    return false;
}

// The subtitle the lines would make is written once beside the document:
// over the size Open takes, or with more lines than it reads, the result
// could not be opened whole again.
bool resultFitsOpen(Engine &engine, const QStringList &lines)
{
    const DocumentStore &store = engine.store;
    auto trial = std::make_unique<DocumentStore>();
    trial->Base = store.Base;
    trial->FrameRate = store.FrameRate;
    trial->RecordCount = int(std::min<qsizetype>(lines.size(), store.RecordCount));
    for (int k = 1; k <= trial->RecordCount; ++k) {
        trial->RecordStart[k] = store.RecordStart[k];
        trial->RecordEnd[k] = store.RecordEnd[k];
        trial->RecordText[k] = lines[k - 1];
    }
    // Counted as Open counts the saved file: every line with its CR LF.
    const QString text = writeRecords(*trial, engine.settings.CommaInSubRip);
    const bool ended = text.isEmpty() || text.endsWith(u"\r\n");
    const qsizetype lineCount = text.count(u"\r\n") + (ended ? 0 : 1);
    const qint64 size = text.size() + (ended ? 0 : 2);
    if (size <= MaxTextSize && lineCount <= MaxEntries)
        return true;
    engine.dialogs.error(engine.texts.text(TextKey::LoadedTextTooBig));
    return false;
}

// A subtitle whose display lines hold nothing but blanks is removed, with
// its times, by the next verification; the texts after it would then no
// longer meet their subtitles.
bool isEmptyAsSubtitle(QStringView text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar ch) { return ch == u'|' || ch == u' ' || ch.unicode() == 0x0008; });
}

// The lines that would empty their subtitle are refused, named by number.
bool noLineEmptiesASubtitle(Engine &engine, const QStringList &lines)
{
    constexpr int named = 10;
    const DocumentStore &store = engine.store;
    QStringList numbers;
    int count = 0;
    const int meeting = int(std::min<qsizetype>(lines.size(), store.RecordCount));
    for (int k = 1; k <= meeting; ++k) {
        if (!isEmptyAsSubtitle(lines[k - 1]) || lines[k - 1] == store.RecordText[k])
            continue;
        if (++count <= named)
            numbers.append(QString::number(k));
    }
    if (count == 0)
        return true;
    if (count > named)
        numbers.append(QStringLiteral("..."));
    engine.dialogs.error(engine.texts.text(TextKey::TextEmptyLinesNotLoaded) + QLatin1Char(' ')
                         + numbers.join(QStringLiteral(", ")));
    return false;
}

} // namespace

QString defaultTextFileName(const QString &openFileName)
{
    QString name = openFileName;
    for (const QLatin1String ending : {QLatin1String(".sub"), QLatin1String(".srt")}) {
        const qsizetype first = name.indexOf(ending);
        if (first >= 0 && first == name.size() - ending.size()) {
            name.chop(ending.size());
            break;
        }
    }
    return name + QStringLiteral(" text.txt");
}

QString recordTextsFileText(const DocumentStore &store)
{
    qsizetype size = 0;
    for (int k = 1; k <= store.RecordCount; ++k)
        size += store.RecordText[k].size() + 2;
    QString text;
    text.reserve(size);
    for (int k = 1; k <= store.RecordCount; ++k) {
        text.append(store.RecordText[k]);
        text.append(u"\r\n");
    }
    return text;
}

namespace {

// Calls take(start, length) for each line of a text file's text, in order,
// until take returns false.
template <typename Take>
void forEachTextFileLine(QStringView text, Take take)
{
    qsizetype start = 0;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        if (c != u'\r' && c != u'\n')
            continue;
        if (!take(start, k - start))
            return;
        if (c == u'\r' && k + 1 < text.size() && text[k + 1] == u'\n')
            ++k;
        start = k + 1;
    }
    if (start < text.size())
        take(start, text.size() - start);
}

} // namespace

QStringList textFileLines(QStringView text, qsizetype most)
{
    QStringList lines;
    if (most == 0)
        return lines;
    forEachTextFileLine(text, [&](qsizetype start, qsizetype length) {
        lines.append(text.sliced(start, length).toString());
        return most < 0 || lines.size() < most;
    });
    return lines;
}

TextFileMeasure measureTextFile(QStringView text)
{
    TextFileMeasure measure;
    forEachTextFileLine(text, [&](qsizetype, qsizetype length) {
        ++measure.lines;
        measure.size += length + 2;
        return true;
    });
    return measure;
}

bool saveTextFile(Engine &engine, const QString &path)
{
    // Refused before anything is written: the file would hold question marks
    // in place of the characters.
    const std::optional<QByteArray> bytes = encodeText(recordTextsFileText(engine.store), engine.store.Encoding);
    if (!bytes) {
        engine.dialogs.error(unencodableMessage(engine.texts, path));
        return false;
    }
    // Written as a subtitle is saved: a file replaced (the subtitle's own
    // among them) becomes the backup, a link stays a link.
    return writeKeepingBackup(engine, path, finalLinkTarget(path) + QStringLiteral(".bak"), *bytes, 0,
                              WrittenName::Bare);
}

std::optional<qint64> takeTextLines(Engine &engine, const QStringList &lines, qsizetype fileLines)
{
    DocumentStore &store = engine.store;
    const int loaded = int(std::min<qsizetype>(lines.size(), MaxEntries));
    const int records = store.RecordCount;
    if (fileLines > records && !confirmLineCount(engine, TextKey::MoreLinesLoadedThanSubtitle))
        return std::nullopt;
    if (loaded < records) {
        if (!confirmLineCount(engine, TextKey::FewerLinesLoadedThanSubtitle))
            return std::nullopt;
        store.ChangeCount += records - loaded;
        for (int k = loaded + 1; k <= records; ++k) {
            store.RecordStart[k] = 0;
            store.RecordEnd[k] = 0;
            store.RecordText[k].clear();
        }
        store.RecordCount = loaded;
    }
    for (int k = 1; k <= std::min(records, loaded); ++k) {
        const QString &line = lines[k - 1];
        if (line != store.RecordText[k]) {
            store.RecordText[k] = line;
            ++store.ChangeCount;
        }
    }
    return qint64(store.ChangeCount) - store.ReportedChangeCount;
}

LoadTextOutcome loadTextFile(Engine &engine, const QString &path)
{
    const InterfaceTexts &texts = engine.texts;
    QByteArray bytes;
    const ReadResult result = readRegularFileBytes(path, bytes);
    if (result == ReadResult::CannotOpen) {
        engine.dialogs.error(texts.text(TextKey::CannotOpen) + QLatin1Char(' ') + quoted(path)
                             + QLatin1Char(' ') + texts.text(TextKey::ForReading));
        return LoadTextOutcome::Refused;
    }
    if (result == ReadResult::TooBig) {
        engine.dialogs.error(texts.text(TextKey::TextFileTooBig));
        return LoadTextOutcome::Refused;
    }
    // Read as a subtitle is, with the same fallback.
    const QString text = decodeText(bytes, engine.settings.EncodingFallback).text;
    bytes = QByteArray();

    // Counted before anything is built: a file of line ends alone would
    // otherwise make millions of lines only to be refused.
    const TextFileMeasure measure = measureTextFile(text);
    if (measure.size > MaxTextSize) {
        engine.dialogs.error(texts.text(TextKey::TextFileTooBig));
        return LoadTextOutcome::Refused;
    }
    // Only the lines that meet a subtitle are made and checked; the rest are
    // ignored anyway.
    const QStringList lines = textFileLines(text, std::min<qsizetype>(measure.lines, engine.store.RecordCount));
    if (!linesFitEncoding(engine, lines) || !noLineEmptiesASubtitle(engine, lines) || !resultFitsOpen(engine, lines))
        return LoadTextOutcome::Refused;

    const std::optional<qint64> made = takeTextLines(engine, lines, measure.lines);
    if (!made)
        return LoadTextOutcome::Refused;
    if (*made <= 0) {
        engine.dialogs.information(texts.text(TextKey::NoChange));
        return LoadTextOutcome::NoChange;
    }
    ProgramLinesInText(engine);
    ChangeReport(engine);
    return LoadTextOutcome::Changed;
}

} // namespace tolvane
