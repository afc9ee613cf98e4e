#include "document/SubStationReader.h"

#include "document/CharacterClasses.h"
#include "document/DocumentStore.h"
#include "document/SubRipFormText.h"
#include "document/SubStationText.h"
#include "document/TextScan.h"

#include <QLatin1String>

#include <algorithm>
#include <vector>

namespace tolvane {

namespace {

// Where an event's fields are. The v4 order (Marked, Start, End, Style,
// Name, MarginL, MarginR, MarginV, Effect, Text) and the v4+ one (Layer
// first) put these in the same places, so a file without a Format line
// needs no version to be read.
struct EventFormat {
    int fields = 10;
    int start = 1;
    int end = 2;
    int text = 9;
};

// A Dialogue line's fields, and the Format line of [Events] they follow:
// an index into the formats read, StandardFormat before any, or
// FirstFormat for an event that ran into a line before [Events].
constexpr int StandardFormat = -1;
constexpr int FirstFormat = -2;

struct Event {
    QStringView fields;
    int format;
};

enum class Section { None, Info, Styles, Events, Embedded, Other };

QStringView withoutLead(QStringView line)
{
    qsizetype k = 0;
    while (k < line.size() && (line[k] == u' ' || line[k] == u'\t' || line[k] == QChar(0xFEFF)))
        ++k;
    return line.sliced(k);
}

// The value after "key:" (the key in any case), or a null view.
QStringView valueOf(QStringView line, QLatin1String key)
{
    if (line.size() <= key.size() || line[key.size()] != u':' || !line.startsWith(key, Qt::CaseInsensitive))
        return QStringView();
    const QStringView value = line.sliced(key.size() + 1);
    return value.isNull() ? QStringView(u"") : value;
}

bool isKey(QStringView line, QLatin1String key)
{
    return !valueOf(line, key).isNull();
}

Section sectionNamed(QStringView name)
{
    if (name.compare(QLatin1String("Script Info"), Qt::CaseInsensitive) == 0)
        return Section::Info;
    if (name.compare(QLatin1String("Events"), Qt::CaseInsensitive) == 0)
        return Section::Events;
    if (name.compare(QLatin1String("Fonts"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("Graphics"), Qt::CaseInsensitive) == 0)
        return Section::Embedded;
    if (name.startsWith(QLatin1String("V4"), Qt::CaseInsensitive)
        && name.contains(QLatin1String("Styles"), Qt::CaseInsensitive))
        return Section::Styles;
    return Section::Other;
}

// The names of a Format line; a line without Start, End and Text cannot
// place an event's times and text, and is not taken.
std::optional<EventFormat> formatOf(QStringView names, QStringView *first)
{
    EventFormat format;
    format.start = format.end = format.text = -1;
    int field = 0;
    for (qsizetype from = 0; from <= names.size(); ++field) {
        qsizetype to = indexOfUnit(names, u',', from);
        if (to < 0)
            to = names.size();
        const QStringView name = names.sliced(from, to - from).trimmed();
        if (field == 0)
            *first = name;
        if (name.compare(QLatin1String("Start"), Qt::CaseInsensitive) == 0)
            format.start = field;
        else if (name.compare(QLatin1String("End"), Qt::CaseInsensitive) == 0)
            format.end = field;
        else if (name.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0)
            format.text = field;
        from = to + 1;
    }
    format.fields = field;
    if (format.start < 0 || format.end < 0 || format.text < 0)
        return std::nullopt;
    return format;
}

// Digits of at most maxDigits, as a number; -1 for anything else.
qint64 digitsValue(QStringView digits, int maxDigits)
{
    if (digits.isEmpty() || digits.size() > maxDigits)
        return -1;
    qint64 value = 0;
    for (const QChar c : digits) {
        if (!isDigit(c))
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// "h:mm:ss.cc" in milliseconds: hours of any number of digits (up to
// nine), minutes and seconds of one or two digits below 60, and a fraction
// of one to three digits read as the decimal it is, so that ".5" and ".50"
// are 500 ms and ".766", as some programs write, 766 ms.
std::optional<qint64> timeOf(QStringView field)
{
    const QStringView time = field.trimmed();
    const qsizetype firstColon = indexOfUnit(time, u':');
    const qsizetype secondColon = indexOfUnit(time, u':', firstColon + 1);
    const qsizetype point = indexOfUnit(time, u'.', secondColon + 1);
    if (firstColon < 0 || secondColon < 0 || point < 0)
        return std::nullopt;
    const qint64 hours = digitsValue(time.first(firstColon), 9);
    const qint64 minutes = digitsValue(time.sliced(firstColon + 1, secondColon - firstColon - 1), 2);
    const qint64 seconds = digitsValue(time.sliced(secondColon + 1, point - secondColon - 1), 2);
    const QStringView fraction = time.sliced(point + 1);
    qint64 ms = digitsValue(fraction, 3);
    if (hours < 0 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59 || ms < 0)
        return std::nullopt;
    for (qsizetype k = fraction.size(); k < 3; ++k)
        ms *= 10;
    return ((hours * 60 + minutes) * 60 + seconds) * 1000 + ms;
}

// The Start, End and Text fields of an event. The last field of the
// format takes the rest of the line, commas and all; fields the line is
// too short for are empty.
struct EventFields {
    QStringView start;
    QStringView end;
    QStringView text;
};

EventFields fieldsOf(QStringView line, const EventFormat &format)
{
    EventFields fields;
    qsizetype from = 0;
    for (int field = 0; field < format.fields && from <= line.size(); ++field) {
        qsizetype to = field == format.fields - 1 ? -1 : indexOfUnit(line, u',', from);
        if (to < 0)
            to = line.size();
        const QStringView value = line.sliced(from, to - from);
        if (field == format.start)
            fields.start = value.trimmed();
        if (field == format.end)
            fields.end = value.trimmed();
        if (field == format.text)
            fields.text = value;
        from = to + 1;
    }
    return fields;
}

} // namespace

std::optional<SubtitleReading> readSubStation(const DocumentStore &store)
{
    SubtitleReading reading;
    // What tells the version, strongest first: ScriptType, the styles
    // section's name, the first field of the events' Format line, the first
    // field of the first event.
    SubtitleKind byScriptType = SubtitleKind::Unknown;
    SubtitleKind byStyles = SubtitleKind::Unknown;
    SubtitleKind byFormat = SubtitleKind::Unknown;
    SubtitleKind byEvent = SubtitleKind::Unknown;

    std::vector<EventFormat> formats;
    int firstEventsFormat = StandardFormat;
    int currentFormat = StandardFormat;
    std::vector<Event> events;
    bool dialogueInEvents = false;
    Section section = Section::None;

    for (int i = 1; i <= store.LineCount; ++i) {
        const QStringView line = withoutLead(store.LineStore[i]);
        if (line.startsWith(u'[')) {
            const QStringView header = line.trimmed();
            if (header.endsWith(u']')) {
                const QStringView name = header.sliced(1, header.size() - 2).trimmed();
                section = sectionNamed(name);
                if (section == Section::Styles && byStyles == SubtitleKind::Unknown)
                    byStyles = name.contains(u'+') ? SubtitleKind::AdvancedSsa : SubtitleKind::Ssa;
                continue;
            }
        }
        switch (section) {
        case Section::Info:
            // The script's header (title, ScriptType, PlayRes, ";" notes) is
            // no formatting of the subtitles, and is not counted.
            if (const QStringView type = valueOf(line, QLatin1String("ScriptType")).trimmed();
                !type.isEmpty()) {
                if (type.compare(QLatin1String("v4.00+"), Qt::CaseInsensitive) == 0)
                    byScriptType = SubtitleKind::AdvancedSsa;
                else if (type.compare(QLatin1String("v4.00"), Qt::CaseInsensitive) == 0)
                    byScriptType = SubtitleKind::Ssa;
            }
            break;
        case Section::Styles:
            if (isKey(line, QLatin1String("Style"))) {
                ++reading.dropped;
                // A lost line break: the event after the style is read, in
                // the order of the first Format line of [Events].
                const qsizetype runIn = indexOfShort(line, u"Dialogue:", 6);
                if (runIn > 0)
                    events.push_back({line.sliced(runIn + 9), FirstFormat});
            }
            break;
        case Section::Events:
            if (const QStringView names = valueOf(line, QLatin1String("Format")); !names.isNull()) {
                QStringView first;
                if (const std::optional<EventFormat> format = formatOf(names, &first)) {
                    formats.push_back(*format);
                    currentFormat = int(formats.size()) - 1;
                    if (firstEventsFormat == StandardFormat)
                        firstEventsFormat = currentFormat;
                }
                if (byFormat == SubtitleKind::Unknown) {
                    if (first.compare(QLatin1String("Marked"), Qt::CaseInsensitive) == 0)
                        byFormat = SubtitleKind::Ssa;
                    else if (first.compare(QLatin1String("Layer"), Qt::CaseInsensitive) == 0)
                        byFormat = SubtitleKind::AdvancedSsa;
                }
            } else if (const QStringView fields = valueOf(line, QLatin1String("Dialogue"));
                       !fields.isNull()) {
                dialogueInEvents = true;
                events.push_back({fields, currentFormat});
                if (byEvent == SubtitleKind::Unknown)
                    byEvent = fields.trimmed().startsWith(QLatin1String("Marked="), Qt::CaseInsensitive)
                        ? SubtitleKind::Ssa
                        : SubtitleKind::AdvancedSsa;
            } else if (!line.trimmed().isEmpty() && !line.startsWith(u';')) {
                // Comment, Picture, Sound, Movie and Command events, and
                // any line the section cannot hold: left out, one each.
                ++reading.dropped;
            }
            break;
        case Section::Embedded:
            // One embedded font or picture: its name line, then its
            // encoded lines.
            if (isKey(line, QLatin1String("fontname")) || isKey(line, QLatin1String("filename")))
                ++reading.dropped;
            break;
        case Section::None:
        case Section::Other:
            break;
        }
    }
    if (!dialogueInEvents)
        return std::nullopt;

    const auto formatAt = [&](int index) {
        if (index == FirstFormat)
            index = firstEventsFormat;
        return index == StandardFormat ? EventFormat() : formats[size_t(index)];
    };
    // Events are shown by their times, whatever their order in the file
    // (signs are often kept apart from the dialogue): they are written in
    // the order of their starts, an event whose start cannot be read right
    // after the one before it, and events of one start in file order.
    struct Cue {
        qint64 order;
        std::optional<qint64> start;
        std::optional<qint64> end;
        QString timeLine;
        QStringList lines;
    };
    std::vector<Cue> cues;
    qint64 lastStart = 0;
    for (const Event &event : events) {
        const EventFields fields = fieldsOf(event.fields, formatAt(event.format));
        const SubStationText text = convertSubStationText(fields.text);
        // Nothing to show (an empty text, a drawing): the event is one
        // piece left out, whatever codes it held.
        if (!text.visible) {
            ++reading.dropped;
            continue;
        }
        reading.dropped += text.dropped;
        const std::optional<qint64> start = timeOf(fields.start);
        const std::optional<qint64> end = timeOf(fields.end);
        if (start)
            lastStart = *start;
        cues.push_back({lastStart, start, end,
                        start && end ? QString()
                                     : fields.start.toString() + QStringLiteral(" --> ") + fields.end.toString(),
                        text.lines});
    }
    std::stable_sort(cues.begin(), cues.end(), [](const Cue &a, const Cue &b) { return a.order < b.order; });
    SubRipFormText form;
    for (const Cue &cue : cues) {
        if (cue.start && cue.end)
            form.addCue(*cue.start, *cue.end, cue.lines);
        else
            form.addCue(cue.timeLine, cue.lines);
    }

    for (const SubtitleKind hint : {byScriptType, byStyles, byFormat, byEvent}) {
        if (hint != SubtitleKind::Unknown) {
            reading.fileKind = hint;
            break;
        }
    }
    reading.kind = SubtitleKind::SubRip;
    reading.converted = true;
    reading.text = form.text();
    return reading;
}

} // namespace tolvane
