#include "document/RecordParser.h"

#include "document/DocumentStore.h"
#include "document/KindDetection.h"
#include "document/TextScan.h"
#include "document/TimeValues.h"

#include <QString>

#include <algorithm>
#include <limits>

// The parsers run after verification, which has checked every position they
// read. They still never trust a line: a position past its end reads as the
// digit 0 and a count never leaves 1..MaxEntries, so an odd line yields odd
// times but no fault.

namespace tolvane {

namespace {

// Value of the decimal field at 1-based positions first..first+length-1; a
// missing or non-digit character counts as the digit 0.
qint64 fieldValue(QStringView line, int first, int length)
{
    qint64 value = 0;
    for (int k = first; k < first + length; ++k) {
        int digit = 0;
        if (k >= 1 && k <= line.size()) {
            const QChar c = line.at(k - 1);
            if (c >= u'0' && c <= u'9')
                digit = c.unicode() - u'0';
        }
        value = value * 10 + digit;
    }
    return value;
}

int usedCount(int count)
{
    return std::clamp(count, 0, MaxEntries);
}

// Line i of the text, or an empty line outside 1..lineCount.
QStringView lineAt(const DocumentStore &store, int i, int lineCount)
{
    if (i < 1 || i > lineCount)
        return {};
    return store.LineStore[i];
}

qint32 clampedTime(qint64 ms)
{
    return qint32(std::clamp<qint64>(ms, NoValue, std::numeric_limits<qint32>::max()));
}

// ---- MicroDVD -------------------------------------------------------------

// The value between one pair of braces, whose content starts at 0-based
// index from: NoValue when empty, else the first seven digits as frames.
// Returns the 0-based index of the closing "}" (or the line length).
int readFrameField(QStringView line, int from, double frameRate, qint32 &ms)
{
    int close = from < line.size() ? int(indexOfUnit(line, u'}', from)) : -1;
    if (close < 0)
        close = std::max(from, int(line.size()));
    const QStringView field = from < line.size() ? line.mid(from, close - from) : QStringView();
    if (field.isEmpty()) {
        ms = NoValue;
    } else {
        const qint64 frames = fieldValue(field, 1, std::min<int>(7, int(field.size())));
        ms = clampedTime(msFromFrames(frames, frameRate));
    }
    return close;
}

void parseMicroDvd(DocumentStore &store)
{
    const int count = usedCount(store.RecordCount);
    for (int i = 1; i <= count; ++i) {
        const QStringView line = store.LineStore[i];
        // Skip the "}" of the start value and the "{" of the end value.
        const int startClose = readFrameField(line, 1, store.FrameRate, store.RecordStart[i]);
        const int endClose = readFrameField(line, startClose + 2, store.FrameRate, store.RecordEnd[i]);
        store.RecordText[i] = endClose + 1 < line.size() ? line.mid(endClose + 1).toString() : QString();
        if (store.RecordText[i].contains(u'{') || store.RecordText[i].contains(u'}'))
            store.MicroDvdFormatting = true;
    }
    store.RecordCount = count;
}

// ---- SubRip ---------------------------------------------------------------

bool isNumberLine(const DocumentStore &store, int i, int lineCount)
{
    return i < lineCount && IsDigitsOnly(store.LineStore[i]) && IsSubRipTimeLine(store.LineStore[i + 1]);
}

void setTimes(DocumentStore &store, int record, TimePair times)
{
    store.RecordStart[record] = clampedTime(times.start);
    store.RecordEnd[record] = clampedTime(times.end);
}

// The text of lines first..last (at least line first) joined by "|", as
// one record's text, noting SubRip tags; built in room measured first.
QString joinedTextLines(DocumentStore &store, int first, int last, int lineCount)
{
    last = std::max(first, last);
    qsizetype size = last - first;
    for (int k = first; k <= last; ++k)
        size += lineAt(store, k, lineCount).size();
    QString text(size, Qt::Uninitialized);
    char16_t *at = reinterpret_cast<char16_t *>(text.data());
    bool tags = false;
    for (int k = first; k <= last; ++k) {
        if (k > first)
            *at++ = u'|';
        const QStringView line = lineAt(store, k, lineCount);
        const char16_t *units = line.utf16();
        tags = tags || firstOfThree(units, units + line.size(), u'<', u'>', u'>') != units + line.size();
        std::copy_n(units, line.size(), at);
        at += line.size();
    }
    if (tags)
        store.SubRipFormatting = true;
    return text;
}

// Record of the block at number line p, ended by the number line next: the
// line after the time line is always text; after it, the line just before
// the next number line is taken as the block separator.
void finishBlockBeforeNumber(DocumentStore &store, int record, int p, int next, int lineCount)
{
    setTimes(store, record, ParseSubRipTimes(lineAt(store, p + 1, lineCount)));
    store.RecordText[record] = joinedTextLines(store, p + 2, next - 2, lineCount);
}

// The last block's text runs up to the first empty line or the end.
void finishLastBlock(DocumentStore &store, int record, int p, int lineCount)
{
    setTimes(store, record, ParseSubRipTimes(lineAt(store, p + 1, lineCount)));
    int last = p + 2;
    while (last + 1 <= lineCount && !store.LineStore[last + 1].isEmpty())
        ++last;
    store.RecordText[record] = joinedTextLines(store, p + 2, last, lineCount);
}

void parseSubRip(DocumentStore &store)
{
    const int lineCount = usedCount(store.LineCount);
    int c = 0;
    int p = 0;
    for (int i = 1; i <= lineCount; ++i) {
        if (!isNumberLine(store, i, lineCount))
            continue;
        ++c;
        if (c >= 2)
            finishBlockBeforeNumber(store, c - 1, p, i, lineCount);
        p = i;
    }
    if (c >= 1)
        finishLastBlock(store, c, p, lineCount);
    store.RecordCount = c;
}

} // namespace

LinesLeftOut linesAfterLastBlock(const DocumentStore &store)
{
    const int lineCount = usedCount(store.LineCount);
    int p = lineCount - 1;
    while (p >= 1 && !isNumberLine(store, p, lineCount))
        --p;
    LinesLeftOut result;
    if (p < 1)
        return result;
    // Where the last block's text ends, as finishLastBlock reads it.
    int k = p + 3;
    while (k <= lineCount && !store.LineStore[k].isEmpty())
        ++k;
    for (; k <= lineCount; ++k) {
        if (store.LineStore[k].isEmpty())
            continue;
        if (result.count++ == 0) {
            result.first = store.LineStore[k];
            result.firstLine = k;
        }
    }
    return result;
}

namespace {

// ---- SubViewer ------------------------------------------------------------

bool isSubViewerTimeLine(QStringView line)
{
    static constexpr char16_t pattern[] = u"dd:dd:dd.dd,dd:dd:dd.dd";
    if (line.size() != 23)
        return false;
    for (int k = 0; k < 23; ++k) {
        const QChar c = line.at(k);
        if (pattern[k] == u'd' ? !(c >= u'0' && c <= u'9') : c != QChar(pattern[k]))
            return false;
    }
    return true;
}

// Text of the lines first..last, each followed by "|", with the last "|"
// removed and then one trailing empty line dropped.
QString subViewerText(const DocumentStore &store, int first, int last)
{
    QString text;
    for (int k = first; k <= last; ++k) {
        text += store.LineStore[k];
        text += u'|';
    }
    if (text.endsWith(u'|'))
        text.chop(1);
    if (text.endsWith(u'|'))
        text.chop(1);
    return text;
}

void parseSubViewer(DocumentStore &store)
{
    const int lineCount = usedCount(store.LineCount);
    int c = 0;
    int previous = 0;
    for (int i = 1; i <= lineCount; ++i) {
        if (!isSubViewerTimeLine(store.LineStore[i]))
            continue;
        ++c;
        setTimes(store, c, ParseSubViewerTimes(store.LineStore[i]));
        if (c >= 2)
            store.RecordText[c - 1] = subViewerText(store, previous + 1, i - 1);
        previous = i;
    }
    if (c >= 1)
        store.RecordText[c] = subViewerText(store, previous + 1, lineCount);
    store.RecordCount = c;
    for (int r = 1; r <= c; ++r) {
        const qsizetype br = store.RecordText[r].indexOf(u"[br]");
        if (br >= 0)
            store.RecordText[r].replace(br, 4, u'|');
    }
}

// ---- SSA ------------------------------------------------------------------

qint64 ssaTime(QStringView line, int hour)
{
    return fieldValue(line, hour, 1) * 3600000 + fieldValue(line, hour + 2, 2) * 60000
        + fieldValue(line, hour + 5, 2) * 1000 + fieldValue(line, hour + 8, 2) * 10;
}

// The text field is found after the effect-less or "!Effect" event prefix
// and is taken (length - 67) characters long.
QString ssaText(QStringView line)
{
    const int plain = int(line.indexOf(u",0000,,")) + 1;
    const int effect = int(line.indexOf(u",0000,!Effect,")) + 1;
    const int from = std::max(plain + 7, effect + 14);
    const int length = std::max(0, int(line.size()) - 67);
    QString text = from <= line.size() ? line.mid(from - 1, length).toString() : QString();
    text.replace(QStringLiteral("/N"), QStringLiteral("|"));
    return text;
}

void parseSsa(DocumentStore &store)
{
    const int lineCount = usedCount(store.LineCount);
    const int wanted = usedCount(store.RecordCount);
    int r = 0;
    for (int i = 1; i <= lineCount && r < wanted; ++i) {
        const QStringView line = store.LineStore[i];
        if (!line.startsWith(u"Dialogue: Marked="))
            continue;
        ++r;
        store.RecordStart[r] = clampedTime(ssaTime(line, 20));
        store.RecordEnd[r] = clampedTime(ssaTime(line, 31));
        store.RecordText[r] = ssaText(line);
    }
    // Only records that have an event line exist.
    store.RecordCount = r;
}

// ---- time-prefixed --------------------------------------------------------

void parseTimePrefixed(DocumentStore &store)
{
    const int count = usedCount(store.LineCount);
    for (int i = 1; i <= count; ++i) {
        const QStringView line = store.LineStore[i];
        store.RecordStart[i] = qint32(fieldValue(line, 1, 2) * 3600000 + fieldValue(line, 4, 2) * 60000
                                      + fieldValue(line, 7, 2) * 1000);
        store.RecordText[i] = line.size() > 9 ? line.mid(9).toString() : QString();
    }
    // A subtitle lasts until the next one starts; the last one three seconds.
    for (int i = 1; i < count; ++i)
        store.RecordEnd[i] = store.RecordStart[i + 1];
    if (count >= 1)
        store.RecordEnd[count] = store.RecordStart[count] + 3000;
    store.RecordCount = count;
}

// Every line i in 1..count for which isRecordLine(i) holds, in order.
template <typename Test>
std::vector<int> linesWhere(int count, Test isRecordLine)
{
    std::vector<int> lines{0};
    for (int i = 1; i <= count; ++i) {
        if (isRecordLine(i))
            lines.push_back(i);
    }
    return lines;
}

} // namespace

std::vector<int> RecordLines(const DocumentStore &store)
{
    const int lineCount = usedCount(store.LineCount);
    switch (store.Kind) {
    case SubtitleKind::MicroDvd:
        return linesWhere(usedCount(store.RecordCount), [](int) { return true; });
    case SubtitleKind::SubRip: {
        std::vector<int> lines = linesWhere(lineCount, [&](int i) { return isNumberLine(store, i, lineCount); });
        for (std::size_t k = 1; k < lines.size(); ++k)
            ++lines[k]; // the time line under the number
        return lines;
    }
    case SubtitleKind::SubViewer:
        return linesWhere(lineCount, [&](int i) { return isSubViewerTimeLine(store.LineStore[i]); });
    case SubtitleKind::Ssa: {
        std::vector<int> lines =
            linesWhere(lineCount, [&](int i) { return store.LineStore[i].startsWith(u"Dialogue: Marked="); });
        lines.resize(std::min<std::size_t>(lines.size(), std::size_t(usedCount(store.RecordCount)) + 1));
        return lines;
    }
    case SubtitleKind::TimePrefixed:
        return linesWhere(lineCount, [](int) { return true; });
    case SubtitleKind::Unknown:
    case SubtitleKind::WebVtt:
    case SubtitleKind::AdvancedSsa:
        break;
    }
    return {0};
}

TimePair ParseSubRipTimes(QStringView line)
{
    TimePair times;
    times.start = fieldValue(line, 1, 2) * 3600000 + fieldValue(line, 4, 2) * 60000
        + fieldValue(line, 7, 2) * 1000 + fieldValue(line, 10, 3);
    times.end = fieldValue(line, 18, 2) * 3600000 + fieldValue(line, 21, 2) * 60000
        + fieldValue(line, 24, 2) * 1000 + fieldValue(line, 27, 3);
    return times;
}

TimePair ParseSubViewerTimes(QStringView line)
{
    TimePair times;
    times.start = fieldValue(line, 1, 2) * 3600000 + fieldValue(line, 4, 2) * 60000
        + fieldValue(line, 7, 2) * 1000 + fieldValue(line, 10, 2) * 10;
    times.end = fieldValue(line, 13, 2) * 3600000 + fieldValue(line, 16, 2) * 60000
        + fieldValue(line, 19, 2) * 1000 + fieldValue(line, 22, 2) * 10;
    return times;
}

void ParseRecords(DocumentStore &store)
{
    store.MicroDvdFormatting = false;
    store.SubRipFormatting = false;
    switch (store.Kind) {
    case SubtitleKind::MicroDvd:
        parseMicroDvd(store);
        break;
    case SubtitleKind::SubRip:
        parseSubRip(store);
        break;
    case SubtitleKind::SubViewer:
        parseSubViewer(store);
        break;
    case SubtitleKind::Ssa:
        parseSsa(store);
        break;
    case SubtitleKind::TimePrefixed:
        parseTimePrefixed(store);
        break;
    case SubtitleKind::Unknown:
    case SubtitleKind::WebVtt: // converted into SubRip lines when read
    case SubtitleKind::AdvancedSsa:
        break;
    }
}

} // namespace tolvane
