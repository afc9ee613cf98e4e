#include "document/TimePrefixedStructure.h"

#include "document/ClockTimeText.h"
#include "document/DocumentStore.h"
#include "document/SubRipFormText.h"

#include <QStringList>

namespace tolvane {

namespace {

struct PrefixedLine {
    bool found = false;
    qint64 startMs = 0;
    QStringView text;
};

// "h:mm:ss:", "hh:mm:ss:", with "=" for the last ":" or a fraction of a
// second after the seconds ("hh:mm:ss.c:"), then the text.
PrefixedLine readPrefixedLine(QStringView line)
{
    const ClockTime time = readClockTime(line);
    if (time.length == 0 || time.length >= line.size())
        return {};
    const QChar mark = line[time.length];
    if (mark != u':' && mark != u'=')
        return {};
    return {true, time.ms, line.sliced(time.length + 1)};
}

bool isBlank(QStringView line)
{
    for (const QChar c : line) {
        if (c != u' ' && c != u'\t')
            return false;
    }
    return true;
}

} // namespace

// Taken when at least three quarters of the non-empty lines are
// time-prefixed (the share the program asks of such a text, with empty
// lines no longer counted against it). Each such line is one cue, lasting
// until the next one starts, the last one three seconds; "|" breaks its
// text into lines. A line with a time and no text only ends the cue before
// it, so nothing of it is lost. Counted in dropped: each non-empty line
// without a time.
std::optional<SubtitleReading> readTimePrefixedStructure(const DocumentStore &store)
{
    int nonEmpty = 0;
    int prefixed = 0;
    for (int i = 1; i <= store.LineCount; ++i) {
        const QString &line = store.LineStore[i];
        if (isBlank(line))
            continue;
        ++nonEmpty;
        prefixed += readPrefixedLine(line).found ? 1 : 0;
    }
    if (prefixed == 0 || 4 * qint64(prefixed) < 3 * qint64(nonEmpty))
        return std::nullopt;

    SubRipFormText form;
    PrefixedLine pending;
    for (int i = 1; i <= store.LineCount; ++i) {
        const QString &line = store.LineStore[i];
        const PrefixedLine current = readPrefixedLine(line);
        if (!current.found)
            continue;
        if (pending.found)
            form.addCue(pending.startMs, current.startMs, pending.text.toString().split(u'|'));
        pending = current;
    }
    form.addCue(pending.startMs, pending.startMs + 3000, pending.text.toString().split(u'|'));

    SubtitleReading reading;
    reading.kind = SubtitleKind::SubRip;
    reading.fileKind = SubtitleKind::TimePrefixed;
    reading.converted = true;
    reading.text = form.text();
    reading.dropped = nonEmpty - prefixed;
    return reading;
}

} // namespace tolvane
