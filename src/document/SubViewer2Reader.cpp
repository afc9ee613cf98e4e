#include "document/SubViewer2Reader.h"

#include "document/CharacterClasses.h"
#include "document/ClockTimeText.h"
#include "document/DocumentStore.h"
#include "document/KindDetection.h"
#include "document/SubRipFormText.h"

#include <QStringList>

namespace tolvane {

namespace {

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimmedSpaces(QStringView line)
{
    qsizetype from = 0;
    qsizetype to = line.size();
    while (from < to && isSpace(line[from]))
        ++from;
    while (to > from && isSpace(line[to - 1]))
        --to;
    return line.sliced(from, to - from);
}

struct TimeLine {
    bool found = false;
    qint64 startMs = 0;
    qint64 endMs = 0;
};

// "start,end", spaces allowed around either time.
TimeLine readTimeLine(QStringView line)
{
    const QStringView text = trimmedSpaces(line);
    const ClockTime start = readClockTime(text);
    if (start.length == 0)
        return {};
    qsizetype k = start.length;
    while (k < text.size() && isSpace(text[k]))
        ++k;
    if (k >= text.size() || text[k] != u',')
        return {};
    ++k;
    while (k < text.size() && isSpace(text[k]))
        ++k;
    const ClockTime end = readClockTime(text.sliced(k));
    if (end.length == 0 || k + end.length != text.size())
        return {};
    return {true, start.ms, end.ms};
}

// A time line whose times cannot be read but whose shape is a time line's
// (a letter among the digits, a comma for the point): written with " --> "
// between its halves, when the SubRip rules then take it for a time line
// and so point at its fault. Empty when they would take it for text.
QString unreadableTimeLine(QStringView line)
{
    const QStringView text = trimmedSpaces(line);
    if (text.isEmpty() || text.size() > 40 || !(isDigit(text[0]) || text[0] == u'-'))
        return QString();
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        return QString();
    const QStringView start = trimmedSpaces(text.first(comma));
    const QStringView end = trimmedSpaces(text.sliced(comma + 1));
    if (!start.contains(u':') || !end.contains(u':'))
        return QString();
    const QString written = start.toString() + QStringLiteral(" --> ") + end.toString();
    return IsSubRipTimeLine(written) ? written : QString();
}

bool isNamed(QStringView line, QLatin1String name)
{
    return trimmedSpaces(line).compare(name, Qt::CaseInsensitive) == 0;
}

// Header tags the SubRip form has no place for, one each: colour, style,
// size, font and any tag the program does not know, and a delay other than
// 0, since the times are written as the file gives them. The tags that
// describe the file (title, author, source, comment, …) are left out
// without being counted.
int droppedTagsIn(QStringView line)
{
    static const char *const described[]
        = {"INFORMATION", "END INFORMATION", "TITLE",    "AUTHOR",  "SOURCE",
           "PRG",         "FILEPATH",        "CD TRACK", "COMMENT", "SUBTITLE"};
    int dropped = 0;
    qsizetype k = line.indexOf(u'[');
    while (k >= 0) {
        const qsizetype close = line.indexOf(u']', k + 1);
        if (close < 0)
            break;
        const QStringView name = trimmedSpaces(line.sliced(k + 1, close - k - 1));
        const qsizetype next = line.indexOf(u'[', close + 1);
        QStringView value = line.sliced(close + 1, (next < 0 ? line.size() : next) - close - 1);
        if (value.endsWith(u','))
            value.chop(1);
        value = trimmedSpaces(value);
        if (name.compare(QLatin1String("DELAY"), Qt::CaseInsensitive) == 0) {
            bool zero = true;
            for (const QChar c : value)
                zero = zero && c == u'0';
            dropped += zero ? 0 : 1;
        } else {
            bool isDescription = false;
            for (const char *tag : described)
                isDescription = isDescription || name.compare(QLatin1String(tag), Qt::CaseInsensitive) == 0;
            dropped += isDescription ? 0 : 1;
        }
        k = next;
    }
    return dropped;
}

// One cue while its text lines are gathered.
class CueInProgress {
public:
    void begin(const TimeLine &times)
    {
        m_open = true;
        m_times = times;
        m_timeLine.clear();
        m_lines.clear();
    }
    void beginUnreadable(const QString &timeLine)
    {
        m_open = true;
        m_times = {};
        m_timeLine = timeLine;
        m_lines.clear();
    }
    // Every "[br]" is a line break of the cue.
    void addText(QStringView line)
    {
        m_lines += line.toString().split(QStringLiteral("[br]"), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    }
    bool isOpen() const { return m_open; }
    // False when the cue had no text, and so was not written.
    bool end(SubRipFormText &form)
    {
        m_open = false;
        return m_times.found ? form.addCue(m_times.startMs, m_times.endMs, m_lines)
                             : form.addCue(m_timeLine, m_lines);
    }

private:
    bool m_open = false;
    TimeLine m_times;
    QString m_timeLine;
    QStringList m_lines;
};

} // namespace

// A SubViewer 2.0 text is taken when its first non-empty line is
// "[INFORMATION]", or when more than half of its paragraphs (runs of
// non-empty lines) begin with a time line; in both cases it needs one time
// line at least. SubRip blocks begin with a counter, SubStation lines and
// time-prefixed lines have no "start,end" pair, MicroDVD lines begin with
// "{": none of them reaches the half.
//
// Everything before the first time line is the header. After it, the lines
// after a time line up to an empty line or the next time line are the
// cue's text. Counted in dropped: the header tags of droppedTagsIn, each
// line of text that belongs to no cue (before the first time line outside
// the information block, or after an empty line up to the next time line),
// and each cue without text.
std::optional<SubtitleReading> readSubViewer2(const DocumentStore &store)
{
    enum class Place { Header, Between, Cue, Stray };
    Place place = Place::Header;
    bool headerFound = false;
    bool inInformation = false;
    bool previousEmpty = true;
    int paragraphs = 0;
    int timedParagraphs = 0;
    int timeLines = 0;
    int dropped = 0;
    SubRipFormText form;
    CueInProgress cue;

    for (int i = 1; i <= store.LineCount; ++i) {
        const QString &line = store.LineStore[i];
        const bool empty = trimmedSpaces(line).isEmpty();
        const bool paragraphStart = !empty && previousEmpty;
        previousEmpty = empty;
        if (empty) {
            if (cue.isOpen() && !cue.end(form))
                ++dropped;
            if (place != Place::Header)
                place = Place::Between;
            continue;
        }
        const TimeLine times = readTimeLine(line);
        if (paragraphStart) {
            ++paragraphs;
            timedParagraphs += times.found ? 1 : 0;
        }
        if (times.found) {
            ++timeLines;
            if (cue.isOpen() && !cue.end(form))
                ++dropped;
            cue.begin(times);
            place = Place::Cue;
            continue;
        }
        switch (place) {
        case Place::Header:
            if (paragraphs == 1 && paragraphStart && isNamed(line, QLatin1String("[INFORMATION]"))) {
                headerFound = true;
                inInformation = true;
            } else if (isNamed(line, QLatin1String("[END INFORMATION]"))) {
                inInformation = false;
            } else if (trimmedSpaces(line).startsWith(u'[')) {
                dropped += droppedTagsIn(line);
            } else if (inInformation) {
                break;
            } else if (const QString unreadable = unreadableTimeLine(line); !unreadable.isEmpty()) {
                ++timeLines;
                cue.beginUnreadable(unreadable);
                place = Place::Cue;
            } else {
                ++dropped;
            }
            break;
        case Place::Between:
            if (const QString unreadable = unreadableTimeLine(line); !unreadable.isEmpty()) {
                ++timeLines;
                cue.beginUnreadable(unreadable);
                place = Place::Cue;
            } else {
                ++dropped;
                place = Place::Stray;
            }
            break;
        case Place::Cue:
            cue.addText(line);
            break;
        case Place::Stray:
            ++dropped;
            break;
        }
    }
    if (cue.isOpen() && !cue.end(form))
        ++dropped;

    if (timeLines == 0 || !(headerFound || 2 * timedParagraphs > paragraphs))
        return std::nullopt;
    SubtitleReading reading;
    reading.kind = SubtitleKind::SubRip;
    reading.fileKind = SubtitleKind::SubViewer;
    reading.converted = true;
    reading.text = form.text();
    reading.dropped = dropped;
    return reading;
}

} // namespace tolvane
