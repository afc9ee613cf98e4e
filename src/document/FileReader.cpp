#include "document/FileReader.h"

#include "document/DocumentStore.h"
#include "document/KindDetection.h"
#include "document/RegularFiles.h"
#include "document/SubtitleReading.h"
#include "document/TextScan.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace tolvane {

namespace {

constexpr char16_t CtrlZ = 0x1A;

// What the split found out about the text as a whole.
struct SplitOutcome {
    // Every line up to the last one ends in CR LF and the text holds no
    // other CR and no Ctrl-Z: LineStore joined with CR LF is then the text
    // itself, up to joinedEnd.
    bool crLfOnly = true;
    qsizetype joinedEnd = 0; // end of the last non-empty line
    // The store filled up before the text ended: lines were left out.
    bool linesLeftOut = false;
};

// Whether the text from k on holds a line that counts: anything but line
// breaks, and not a Ctrl-Z that ends the text.
bool holdsFurtherLines(QStringView text, qsizetype k)
{
    for (; k < text.size(); ++k) {
        const char16_t c = text[k].unicode();
        if (c != u'\r' && c != u'\n')
            return c != CtrlZ;
    }
    return false;
}

// A line with its CRs dropped, for the rare line that holds a lone one.
QString lineWithoutCarriageReturns(QStringView whole)
{
    QString line;
    line.reserve(whole.size());
    qsizetype runStart = 0;
    for (qsizetype k = 0; k < whole.size(); ++k) {
        if (whole[k] == u'\r') {
            line.append(whole.sliced(runStart, k - runStart));
            runStart = k + 1;
        }
    }
    line.append(whole.sliced(runStart));
    return line;
}

// Lines view the text (see DocumentStore::LineSource); the caller makes it
// the store's line source once it is done with it.
SplitOutcome splitLines(const QString &whole, DocumentStore &store)
{
    const QStringView text(whole);
    SplitOutcome outcome;
    const qsizetype n = text.size();
    int count = 0;
    qsizetype k = 0;
    while (k < n && count < MaxEntries) {
        // One line: up to LF, lone CRs dropped, Ctrl-Z cuts the line.
        const qsizetype start = k;
        int carriageReturns = 0;
        char16_t stop = 0;
        // Nearly every line runs to its LF with no CR but the one of its
        // CR LF and no Ctrl-Z: that is told by the first of the three.
        // Any other line is walked character by character.
        const char16_t *units = text.utf16();
        const qsizetype first = firstOfThree(units + start, units + n, u'\n', u'\r', CtrlZ) - units;
        if (first == n || units[first] == u'\n') {
            k = first;
            stop = first == n ? 0 : u'\n';
        } else if (units[first] == u'\r' && first + 1 < n && units[first + 1] == u'\n') {
            k = first + 1;
            stop = u'\n';
            carriageReturns = 1;
        } else {
            for (; k < n; ++k) {
                const char16_t c = text[k].unicode();
                if (c == u'\n' || c == CtrlZ) {
                    stop = c;
                    break;
                }
                if (c == u'\r')
                    ++carriageReturns;
            }
        }
        // Nearly every line has no CR or only the one of its CR LF, and is
        // a view into the text; only a line with another CR is a copy.
        const bool crLf = stop == u'\n' && carriageReturns == 1 && text[k - 1] == u'\r';
        QString line;
        if (carriageReturns == 0 || crLf) {
            const qsizetype length = k - start - (crLf ? 1 : 0);
            if (length > 0)
                line = QString::fromRawData(whole.constData() + start, length);
        } else {
            line = lineWithoutCarriageReturns(text.sliced(start, k - start));
        }
        if (!(crLf || (stop == 0 && carriageReturns == 0)))
            outcome.crLfOnly = false;
        if (!line.isEmpty())
            outcome.joinedEnd = start + line.size();

        if (stop == CtrlZ) {
            if (line.isEmpty())
                break; // Ctrl-Z at the start of a line ends the text
            const qsizetype lf = text.indexOf(u'\n', k);
            k = lf < 0 ? n : lf + 1;
        } else if (stop == u'\n') {
            ++k;
        }
        store.LineStore[++count] = std::move(line);
        if (stop == 0)
            break;
    }
    outcome.linesLeftOut = count == MaxEntries && holdsFurtherLines(text, k);
    store.LineCount = count;
    while (store.LineCount > 0 && store.LineStore[store.LineCount].isEmpty())
        --store.LineCount;
    if (store.LineCount == 0)
        outcome.joinedEnd = 0;
    return outcome;
}

// A CR that no LF follows.
bool holdsLoneCarriageReturn(QStringView text)
{
    for (qsizetype cr = text.indexOf(u'\r'); cr >= 0; cr = text.indexOf(u'\r', cr + 1)) {
        if (cr + 1 == text.size() || text[cr + 1] != u'\n')
            return true;
    }
    return false;
}

// The text with every lone CR made a CR LF.
QString withCarriageReturnsAsLineEnds(QStringView text)
{
    QString result;
    result.reserve(text.size() + text.size() / 16);
    qsizetype from = 0;
    for (qsizetype cr = text.indexOf(u'\r'); cr >= 0; cr = text.indexOf(u'\r', cr + 1)) {
        if (cr + 1 < text.size() && text[cr + 1] == u'\n')
            continue;
        result.append(text.sliced(from, cr + 1 - from));
        result.append(u'\n');
        from = cr + 1;
    }
    result.append(text.sliced(from));
    return result;
}

QString joinedLines(const DocumentStore &store)
{
    QString text;
    qsizetype size = 0;
    for (int i = 1; i <= store.LineCount; ++i)
        size += store.LineStore[i].size() + 2;
    text.reserve(size);
    for (int i = 1; i <= store.LineCount; ++i) {
        if (i > 1)
            text.append(u"\r\n");
        text.append(store.LineStore[i]);
    }
    return text;
}

} // namespace

void splitFileText(const QString &text, DocumentStore &store)
{
    splitLines(text, store);
    store.setLineSource(text, store.LineCount);
}

ReadResult readRegularFileBytes(const QString &path, QByteArray &bytes)
{
    bytes.clear();
    const int fd = openRegularFileForReading(path);
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return ReadResult::CannotOpen;
    }
    const qint64 expected = file.size();
    if (expected > MaxFileBytes)
        return ReadResult::TooBig;
    // A read sets aside room for as many bytes as it may return: asking for
    // the file's size (plus one, to notice a file that grows meanwhile)
    // keeps that room to what the file holds. A file whose size is not
    // known beforehand, such as a pipe, is read on up to the limit.
    bytes = file.read(expected + 1);
    if (bytes.size() > expected)
        bytes += file.read(MaxFileBytes + 1 - bytes.size());
    if (bytes.size() > MaxFileBytes) {
        bytes.clear();
        return ReadResult::TooBig;
    }
    return ReadResult::Read;
}

ReadResult readLinesFromFile(const QString &path, DocumentStore &store, QString *editorText, ReadNotes *notes,
                             const ReadEncoding &how)
{
    QByteArray bytes;
    const ReadResult result = readRegularFileBytes(path, bytes);
    if (result != ReadResult::Read)
        return result;
    DecodedText decoded = how.chosen ? decodeTextAs(bytes, *how.chosen) : decodeText(bytes, how.fallback);
    bytes = QByteArray();
    store.Encoding = decoded.encoding;
    SplitOutcome outcome = splitLines(decoded.text, store);
    const bool wanted = editorText || notes;
    // Lone CRs end lines in a text that has no LF at all (old Mac files),
    // and in one whose lines, read without them, are of no kind.
    const bool onlyCarriageReturns = !outcome.crLfOnly && !decoded.text.contains(u'\n')
        && decoded.text.contains(u'\r');
    SubtitleReading reading = wanted && !onlyCarriageReturns ? ReadSubtitleKind(store) : SubtitleReading();
    // The line of the first invalid byte, counted before a conversion
    // rewrites the lines.
    int invalidLine = 0;
    if (decoded.firstInvalid >= 0)
        invalidLine = int(QStringView(decoded.text).first(decoded.firstInvalid).count(u'\n')) + 1;
    if (wanted && (onlyCarriageReturns
                   || (reading.kind == SubtitleKind::Unknown && holdsLoneCarriageReturn(decoded.text)))) {
        QString relined = withCarriageReturnsAsLineEnds(decoded.text);
        if (decoded.firstInvalid >= 0)
            invalidLine = int(withCarriageReturnsAsLineEnds(QStringView(decoded.text).first(decoded.firstInvalid))
                                  .count(u'\n'))
                + 1;
        store.setLineSource(decoded.text, 0);
        decoded.text = std::move(relined);
        outcome = splitLines(decoded.text, store);
        reading = ReadSubtitleKind(store);
    }
    if (reading.converted) {
        store.setLineSource(decoded.text, 0);
        decoded.text = std::move(reading.text);
        outcome = splitLines(decoded.text, store);
    }
    const SubtitleKind kind = reading.kind;
    if (notes) {
        *notes = {};
        notes->kind = kind;
        notes->fileKind = reading.fileKind;
        notes->dropped = reading.dropped;
        notes->frameRate = reading.frameRate;
        notes->linesLeftOut = outcome.linesLeftOut;
        if (invalidLine > 0 && invalidLine <= store.LineCount)
            notes->invalidBytesLine = invalidLine;
    }
    // A file with CR LF line breaks already is its editor text: taking it
    // saves a copy of the whole text. It is cut to its lines in place,
    // before the store shares it (which would make the cut a copy); the
    // lines' views end before the cut. Only a text held nowhere else is cut
    // in place: a copy would leave the views in the other holder's text.
    // Its end: after the CR LF that follows the last line, for a kind
    // written in SubRip form (see the header).
    qsizetype editorEnd = outcome.joinedEnd;
    if (outcome.crLfOnly && outcome.joinedEnd > 0 && timingBaseFor(kind) == TimingBase::Times
        && QStringView(decoded.text).sliced(outcome.joinedEnd).startsWith(u"\r\n"))
        editorEnd += 2;
    const bool textIsEditorText = editorText && outcome.crLfOnly && decoded.text.isDetached();
    if (textIsEditorText)
        decoded.text.truncate(editorEnd);
    store.setLineSource(decoded.text, store.LineCount);
    if (textIsEditorText)
        *editorText = std::move(decoded.text);
    else if (editorText && outcome.crLfOnly)
        *editorText = decoded.text.first(editorEnd);
    else if (editorText)
        *editorText = joinedLines(store);
    return ReadResult::Read;
}

} // namespace tolvane
