#include "document/SubRipStructure.h"

#include "document/DocumentStore.h"
#include "document/KindDetection.h"
#include "document/TimeValues.h"

namespace tolvane {

namespace {

constexpr QStringView Arrow = u"-->";

// The SubRip rules refuse a text with more lines than this per block; a
// text that would be refused so is left to the other readings.
constexpr qint64 LinesPerTimeLineLimit = 12;

// A time line as the SubRip rules take one, with the arrow that tells it
// from a SubViewer time line (00:00:01.00,00:00:04.00) of the same likeness.
bool isTimeLine(QStringView line)
{
    return line.contains(Arrow) && IsSubRipTimeLine(line);
}

// Under a number line even a time line that lost its start or its end
// (" --> 00:00:04,000") shows the block; the rules then point at it.
bool isTimeLineUnderNumber(QStringView line)
{
    return line.contains(Arrow);
}

bool isCoordinate(QStringView word, QStringView name)
{
    return word.size() > name.size() && word.startsWith(name, Qt::CaseInsensitive)
        && IsDigitsOnly(word.sliced(name.size()));
}

// The length of the time line in front of the picture's coordinates that
// some rippers write after the times ("  X1:243 X2:478 Y1:374 Y2:410"), or
// 0 when the line is no such line. The times themselves are left to the
// rules, which repair or point at them as in any time line.
qsizetype timesBeforeCoordinates(QStringView line)
{
    const qsizetype x = line.lastIndexOf(u" X1:", -1, Qt::CaseInsensitive);
    if (x <= 0)
        return 0;
    const QList<QStringView> words = line.sliced(x).split(u' ', Qt::SkipEmptyParts);
    static constexpr QStringView names[] = {u"X1:", u"X2:", u"Y1:", u"Y2:"};
    if (words.size() != 4)
        return 0;
    for (int k = 0; k < 4; ++k) {
        if (!isCoordinate(words[k], names[k]))
            return 0;
    }
    qsizetype end = x;
    while (end > 0 && line[end - 1] == u' ')
        --end;
    return isTimeLine(line.first(end)) ? end : 0;
}

} // namespace

// The text is read by paragraphs (lines between empty lines, as the SubRip
// rules end a block). A paragraph heads a block when it starts with a time
// line, or with a number line and a time line. The text is SubRip when more
// than half of its paragraphs head a block and it has at least one time
// line for every twelve lines. Other kinds never start a paragraph so: a
// MicroDVD line starts with "{", a SubStation event with "Dialogue:", a
// SubViewer or time-prefixed time has no arrow. A WebVTT text, whose times
// the SubRip rules would misread, is left to its own reading even when its
// header is malformed.
//
// The text is read as it stands in either case: the SubRip rules put back
// the number lines and the empty lines a block lacks, and point at a time
// line they cannot read. Only the coordinates after the times, which no
// rule reads, are cut off (each line's counting one left out), and the text
// is then converted.
std::optional<SubtitleReading> readSubRipStructure(const DocumentStore &store)
{
    const int n = store.LineCount;
    if (n > 0 && store.LineStore[1].startsWith(u"WEBVTT"))
        return std::nullopt;
    qint64 paragraphs = 0;
    qint64 heads = 0;
    qint64 timeLines = 0;
    int placedLines = 0;
    bool inParagraph = false;
    for (int i = 1; i <= n; ++i) {
        const QString &line = store.LineStore[i];
        if (line.isEmpty()) {
            inParagraph = false;
            continue;
        }
        const bool placed = timesBeforeCoordinates(line) > 0;
        const bool time = placed || isTimeLine(line);
        if (time)
            ++timeLines;
        if (placed)
            ++placedLines;
        if (inParagraph)
            continue;
        inParagraph = true;
        ++paragraphs;
        if (time || (i < n && IsDigitsOnly(line) && isTimeLineUnderNumber(store.LineStore[i + 1])))
            ++heads;
    }
    if (timeLines == 0 || 2 * heads <= paragraphs || timeLines * LinesPerTimeLineLimit < n)
        return std::nullopt;

    SubtitleReading reading;
    reading.kind = SubtitleKind::SubRip;
    reading.fileKind = SubtitleKind::SubRip;
    if (placedLines > 0) {
        reading.converted = true;
        reading.dropped = placedLines;
        for (int i = 1; i <= n; ++i) {
            const QString &line = store.LineStore[i];
            if (i > 1)
                reading.text += u"\r\n";
            const qsizetype times = timesBeforeCoordinates(line);
            reading.text += times > 0 ? QStringView(line).first(times) : QStringView(line);
        }
    }
    return reading;
}

} // namespace tolvane
