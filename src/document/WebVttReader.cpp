#include "document/WebVttReader.h"

#include "document/DocumentStore.h"
#include "document/SubRipFormText.h"
#include "document/WebVttCueText.h"

#include <QStringList>

#include <optional>

namespace tolvane {

namespace {

// More hour digits than this make no time a film has, and would overflow.
constexpr int MaxHourDigits = 9;

bool isBlank(QStringView line)
{
    for (const QChar c : line) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

bool isSpaceOrTab(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Blocks and cue texts end at a blank line, and a line with an arrow starts
// a cue even where no blank line came before it.
bool holdsArrow(QStringView line)
{
    return line.contains(u"-->");
}

// "NOTE", "STYLE" or "REGION" alone, or followed by a blank and more text.
bool startsBlock(QStringView line, QStringView word)
{
    return line.startsWith(word) && (line.size() == word.size() || isSpaceOrTab(line[word.size()]));
}

class TimeLineScan {
public:
    explicit TimeLineScan(QStringView line)
        : m_line(line)
    {
    }

    void skipBlanks()
    {
        while (m_pos < m_line.size() && isSpaceOrTab(m_line[m_pos]))
            ++m_pos;
    }

    bool take(QStringView text)
    {
        if (!m_line.sliced(m_pos).startsWith(text))
            return false;
        m_pos += text.size();
        return true;
    }

    // [hh:]mm:ss.ttt, hours of any number of digits: the milliseconds.
    std::optional<qint64> timestamp()
    {
        int firstDigits = 0;
        const qint64 first = digits(&firstDigits);
        if (firstDigits == 0 || firstDigits > MaxHourDigits || !take(u":"))
            return std::nullopt;
        int secondDigits = 0;
        const qint64 second = digits(&secondDigits);
        if (secondDigits != 2)
            return std::nullopt;
        qint64 hours = 0;
        qint64 minutes = first;
        qint64 seconds = second;
        if (take(u":")) {
            int thirdDigits = 0;
            hours = first;
            minutes = second;
            seconds = digits(&thirdDigits);
            if (thirdDigits != 2)
                return std::nullopt;
        } else if (firstDigits != 2) {
            return std::nullopt;
        }
        int fractionDigits = 0;
        if (!take(u"."))
            return std::nullopt;
        const qint64 ms = digits(&fractionDigits);
        if (fractionDigits != 3 || minutes > 59 || seconds > 59)
            return std::nullopt;
        return ((hours * 60 + minutes) * 60 + seconds) * 1000 + ms;
    }

    // The rest of the line after a blank, or empty at its end; nothing
    // when something else follows.
    std::optional<QStringView> settings()
    {
        if (m_pos == m_line.size())
            return QStringView();
        if (!isSpaceOrTab(m_line[m_pos]))
            return std::nullopt;
        return m_line.sliced(m_pos).trimmed();
    }

private:
    // A run of digits, at most one more than any part takes (the count
    // tells a run too long).
    qint64 digits(int *count)
    {
        qint64 value = 0;
        *count = 0;
        while (m_pos < m_line.size() && m_line[m_pos] >= u'0' && m_line[m_pos] <= u'9') {
            if (*count <= MaxHourDigits)
                value = value * 10 + (m_line[m_pos].unicode() - u'0');
            ++*count;
            ++m_pos;
        }
        return value;
    }

    QStringView m_line;
    qsizetype m_pos = 0;
};

struct CueTimes {
    qint64 start = 0;
    qint64 end = 0;
    bool settings = false;
};

// "start --> end [settings]"; the blanks around the arrow may be missing,
// as WebVTT players read it.
std::optional<CueTimes> readTimeLine(QStringView line)
{
    TimeLineScan scan(line);
    CueTimes times;
    scan.skipBlanks();
    const std::optional<qint64> start = scan.timestamp();
    scan.skipBlanks();
    if (!start || !scan.take(u"-->"))
        return std::nullopt;
    scan.skipBlanks();
    const std::optional<qint64> end = scan.timestamp();
    if (!end)
        return std::nullopt;
    const std::optional<QStringView> settings = scan.settings();
    if (!settings)
        return std::nullopt;
    return CueTimes{*start, *end, !settings->isEmpty()};
}

// The cues in the making: one is held until the next begins, since a block
// without a time line right after it is more of its text.
class CueWriter {
public:
    explicit CueWriter(int &dropped)
        : m_dropped(dropped)
    {
    }

    void begin(const QString &timeLine)
    {
        finish();
        m_open = true;
        m_timeLine = timeLine;
        m_times = readTimeLine(timeLine);
        if (m_times && m_times->settings)
            ++m_dropped;
        m_text.clear();
    }

    bool open() const { return m_open; }
    void addLine(const QString &line) { m_text.append(line); }

    void finish()
    {
        if (!m_open)
            return;
        m_open = false;
        const WebVttCueText text = convertWebVttCueText(m_text.join(u'\n'));
        m_dropped += text.dropped;
        const bool written = m_times ? m_form.addCue(m_times->start, m_times->end, text.lines)
                                     : m_form.addCue(m_timeLine, text.lines);
        // A cue without text: its time alone says nothing.
        if (!written)
            ++m_dropped;
    }

    const SubRipFormText &form() const { return m_form; }

private:
    int &m_dropped;
    SubRipFormText m_form;
    bool m_open = false;
    QString m_timeLine;
    std::optional<CueTimes> m_times;
    QStringList m_text;
};

} // namespace

bool isWebVttText(const DocumentStore &store)
{
    return store.LineCount >= 1 && store.LineStore[1].startsWith(QLatin1String("WEBVTT"));
}

SubtitleReading readWebVtt(const DocumentStore &store)
{
    SubtitleReading reading;
    reading.fileKind = SubtitleKind::WebVtt;
    const int count = store.LineCount;
    const auto line = [&store](int i) -> const QString & { return store.LineStore[i]; };
    // A block runs on to a blank line or to the time line of a cue.
    const auto inBlock = [&](int i) { return i <= count && !isBlank(line(i)) && !holdsArrow(line(i)); };

    int dropped = 0;
    // The header: a title after "WEBVTT" and the lines up to the first
    // blank one (Kind:, Language:, Region:) count one together.
    int i = 2;
    bool header = count >= 1 && !isBlank(QStringView(line(1)).mid(6));
    for (; inBlock(i); ++i)
        header = true;
    dropped += header ? 1 : 0;

    CueWriter cues(dropped);
    while (i <= count) {
        if (isBlank(line(i))) {
            ++i;
            continue;
        }
        // A line before a time line is the cue's identifier, which the
        // SubRip counter stands for.
        const bool identified = !holdsArrow(line(i)) && i < count && holdsArrow(line(i + 1));
        if (holdsArrow(line(i)) || identified) {
            i += identified ? 1 : 0;
            cues.begin(line(i));
            for (++i; inBlock(i); ++i)
                cues.addLine(line(i));
            continue;
        }
        const QStringView first = line(i);
        const bool styling = startsBlock(first, u"NOTE") || startsBlock(first, u"STYLE")
            || startsBlock(first, u"REGION");
        if (styling || !cues.open()) {
            // Comments, style sheets, regions, and text before any cue.
            cues.finish();
            ++dropped;
            while (inBlock(i))
                ++i;
        } else {
            // Text after a blank line inside a cue, as a stray blank line
            // leaves it: kept with the cue rather than lost.
            for (; inBlock(i); ++i)
                cues.addLine(line(i));
        }
    }
    cues.finish();

    if (cues.form().cueCount() == 0)
        return reading;
    reading.kind = SubtitleKind::SubRip;
    reading.converted = true;
    reading.text = cues.form().text();
    reading.dropped = dropped;
    return reading;
}

} // namespace tolvane
