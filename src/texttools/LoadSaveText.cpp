#include "texttools/LoadSaveText.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/FileReader.h"
#include "document/RecordWriter.h"
#include "document/RegularFiles.h"
#include "document/SafeFileWrite.h"
#include "document/TextEncoding.h"
#include "texts/InterfaceTexts.h"
#include "texts/MessageText.h"
#include "timing/ChangeReport.h"

#include <algorithm>

namespace tolvane {

namespace {

void showCannotWrite(Engine &engine, const QString &path)
{
    engine.dialogs.error(engine.texts.text(TextKey::E37) + QLatin1Char(' ') + path + QLatin1Char('!'));
}

bool confirmLineCount(Engine &engine, TextKey question)
{
    return engine.dialogs.ask(MessageIcon::Warning, engine.texts.text(question), Buttons::YesNo, Answer::No)
        == Answer::Yes;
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

QStringList textFileLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(start, k - start).toString());
        if (c == u'\r' && k + 1 < text.size() && text[k + 1] == u'\n')
            ++k;
        start = k + 1;
    }
    if (start < text.size())
        lines.append(text.sliced(start).toString());
    return lines;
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
    // A link stays a link; a pipe or a device is never replaced by a file.
    const QString target = finalLinkTarget(path);
    if (fileNameKind(target) == FileNameKind::Other) {
        showCannotWrite(engine, path);
        return false;
    }
    SafeFileWrite file(target);
    if (!file.write(*bytes) || !file.commit()) {
        showCannotWrite(engine, path);
        return false;
    }
    return true;
}

std::optional<qint64> takeTextLines(Engine &engine, const QStringList &lines)
{
    DocumentStore &store = engine.store;
    const int loaded = int(std::min<qsizetype>(lines.size(), MaxEntries));
    const int records = store.RecordCount;
    if (lines.size() > records && !confirmLineCount(engine, TextKey::E57))
        return std::nullopt;
    if (loaded < records) {
        if (!confirmLineCount(engine, TextKey::E58))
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
        engine.dialogs.error(texts.text(TextKey::E1) + QLatin1Char(' ') + quoted(path) + QLatin1Char(' ')
                             + texts.text(TextKey::E2));
        return LoadTextOutcome::Refused;
    }
    if (result == ReadResult::TooBig) {
        engine.dialogs.error(texts.text(TextKey::E4));
        return LoadTextOutcome::Refused;
    }
    const QStringList lines = textFileLines(decodeText(bytes).text);
    bytes = QByteArray();

    const std::optional<qint64> made = takeTextLines(engine, lines);
    if (!made)
        return LoadTextOutcome::Refused;
    if (*made <= 0) {
        engine.dialogs.information(texts.text(TextKey::E32));
        return LoadTextOutcome::NoChange;
    }
    ProgramLinesInText(engine);
    ChangeReport(engine);
    return LoadTextOutcome::Changed;
}

} // namespace tolvane
