#include "document/RecordWriter.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/EditorZone.h"
#include "document/Engine.h"
#include "document/FormattingTags.h"
#include "document/LineLocation.h"
#include "document/Settings.h"
#include "document/StoreScopes.h"
#include "document/TextBuilder.h"
#include "document/TextScan.h"
#include "document/TimeValues.h"
#include "texts/InterfaceTexts.h"

#include <QStringView>

#include <algorithm>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tolvane {

namespace {

// Room for the text of count records: their texts plus the fixed parts of
// the longer (SubRip) form, so that the text grows in one allocation.
qsizetype estimatedSize(const DocumentStore &store, int count)
{
    qsizetype size = 0;
    for (int i = 1; i <= count; ++i)
        size += store.RecordText[i].size() + 48;
    return size;
}

// The frame text of a value; NoValue leaves the braces empty.
void appendFrames(TextBuilder &line, qint32 ms, double frameRate)
{
    if (ms == NoValue)
        return;
    qint64 frames = framesFromMs(ms, frameRate);
    if (frames < 0) {
        line.append(u'-');
        frames = -frames;
    }
    char16_t digits[20];
    int first = 20;
    do {
        digits[--first] = char16_t(u'0' + frames % 10);
        frames /= 10;
    } while (frames > 0);
    line.append(QStringView(digits + first, 20 - first));
}

// What one look at a record text finds out about it: the marks that decide
// whether its formatting needs translating and which form's formatting it
// holds, its display line breaks, and whether it is blank (nothing but
// spaces and backspaces, which the verification trims away).
struct RecordMarks {
    bool angleOpen = false;  // "<"
    bool angleClose = false; // ">"
    bool braceOpen = false;  // "{"
    bool braceClose = false; // "}"
    bool bar = false;        // "|"
    bool blank = true;

    explicit RecordMarks(QStringView text)
    {
        const char16_t *units = text.utf16();
        const qsizetype size = text.size();
        qsizetype k = 0;
#if defined(__SSE2__)
        // Eight characters at a time: which marks occur, and whether all
        // are blank.
        int angleOpens = 0, angleCloses = 0, braceOpens = 0, braceCloses = 0, bars = 0, blanks = 0xFFFF;
        for (; size - k >= 8; k += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + k));
            const auto hits = [&v](char16_t c) { return _mm_movemask_epi8(_mm_cmpeq_epi16(v, _mm_set1_epi16(short(c)))); };
            angleOpens |= hits(u'<');
            angleCloses |= hits(u'>');
            braceOpens |= hits(u'{');
            braceCloses |= hits(u'}');
            bars |= hits(u'|');
            blanks &= hits(u' ') | hits(8);
        }
        angleOpen = angleOpens != 0;
        angleClose = angleCloses != 0;
        braceOpen = braceOpens != 0;
        braceClose = braceCloses != 0;
        bar = bars != 0;
        blank = blanks == 0xFFFF;
#endif
        for (; k < size; ++k)
            note(units[k]);
    }

private:
    void note(char16_t c)
    {
        switch (c) {
        case u'<':
            angleOpen = true;
            break;
        case u'>':
            angleClose = true;
            break;
        case u'{':
            braceOpen = true;
            break;
        case u'}':
            braceClose = true;
            break;
        case u'|':
            bar = true;
            break;
        case u' ':
        case 8:
            return;
        default:
            break;
        }
        blank = false;
    }
};

// Where each written line lies in the text; once the text is complete the
// lines become views into it (a text still growing may move).
class LineViews {
public:
    explicit LineViews(int expected) { m_lines.reserve(std::size_t(std::clamp(expected, 0, MaxEntries))); }
    void add(qsizetype from, qsizetype length) { m_lines.push_back({from, length}); }
    int count() const { return int(m_lines.size()); }

    // LineStore 1.. view their lines of text, which becomes the source.
    void store(DocumentStore &store, const QString &text) const
    {
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            const Line &line = m_lines[i];
            store.LineStore[i + 1] = line.length > 0
                ? QString::fromRawData(text.constData() + line.from, line.length)
                : QString();
        }
        store.setLineSource(text, count());
    }

private:
    struct Line {
        qsizetype from;
        qsizetype length;
    };
    std::vector<Line> m_lines;
};

QString writeFrames(DocumentStore &store, int count)
{
    TextBuilder text(estimatedSize(store, count), store.LineSource);
    LineViews views(count);
    for (int i = 1; i <= count; ++i) {
        QString &recordText = store.RecordText[i];
        RecordMarks marks(recordText);
        // Only a text with a tag or a code has anything to translate.
        if (marks.angleOpen || marks.braceOpen) {
            SubRipTagsToMicroDvd(recordText);
            marks = RecordMarks(recordText);
        }
        if (marks.braceOpen || marks.braceClose)
            store.MicroDvdFormatting = true;
        if (i > 1)
            text.appendLineBreak();
        const qsizetype from = text.size();
        text.append(u'{');
        appendFrames(text, store.RecordStart[i], store.FrameRate);
        text.append(u"}{");
        appendFrames(text, store.RecordEnd[i], store.FrameRate);
        text.append(u'}');
        text.append(recordText);
        views.add(from, text.size() - from);
    }
    const QString written = text.take();
    views.store(store, written);
    return written;
}

// Writes SubRip lines into the editor text, and into LineStore while it has
// room; the editor text always holds every record.
class TimesWriter {
public:
    TimesWriter(qsizetype expectedSize, int expectedLines, const QString &likely)
        : m_text(expectedSize, likely)
        , m_views(expectedLines)
    {
    }

    void putLine(QStringView line)
    {
        if (m_views.count() < MaxEntries)
            m_views.add(m_text.size(), line.size());
        ++m_written;
        m_text.append(line);
        m_text.appendLineBreak();
    }

    // The empty line after a block; the last one ends the text without a
    // line break of its own.
    void putSeparator(bool last)
    {
        if (m_views.count() < MaxEntries)
            m_views.add(m_text.size(), 0);
        ++m_written;
        if (!last)
            m_text.appendLineBreak();
    }

    int linesWritten() const { return m_written; }

    // The text written, which LineStore's lines then view.
    QString finish(DocumentStore &store)
    {
        const QString text = m_text.take();
        m_views.store(store, text);
        return text;
    }

private:
    TextBuilder m_text;
    LineViews m_views;
    int m_written = 0;
};

// The time line of a block, built on the stack.
struct TimeLine {
    char16_t text[29];

    TimeLine(qint32 start, qint32 end, bool commaInSubRip)
    {
        char16_t time[12];
        FormatTimeInto(time, quint32(start), commaInSubRip);
        std::copy(time, time + 12, text);
        std::copy_n(u" --> ", 5, text + 12);
        FormatTimeInto(time, quint32(end), commaInSubRip);
        std::copy(time, time + 12, text + 17);
    }
    QStringView view() const { return QStringView(text, 29); }
};

// The decimal digits of a block number, built on the stack.
struct Counter {
    char16_t digits[12];
    int first = 12;

    explicit Counter(int number)
    {
        unsigned value = unsigned(number);
        do {
            digits[--first] = char16_t(u'0' + value % 10);
            value /= 10;
        } while (value > 0);
    }
    QStringView view() const { return QStringView(digits + first, 12 - first); }
};

// One line per display line: every "|" starts the next one.
void putDisplayLines(TimesWriter &writer, QStringView recordText)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype bar = indexOfUnit(recordText, u'|', from);
        if (bar < 0) {
            writer.putLine(recordText.sliced(from));
            return;
        }
        writer.putLine(recordText.sliced(from, bar - from));
        from = bar + 1;
    }
}

// A line the verification trims to nothing.
bool blankLine(QStringView line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c == u' ' || c == QChar(8); });
}

// Whether a display line of a text with "|" is blank; nearly every line
// is told by its first character.
bool holdsBlankDisplayLine(QStringView text)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype bar = indexOfUnit(text, u'|', from);
        const qsizetype end = bar < 0 ? text.size() : bar;
        if (blankLine(text.sliced(from, end - from)))
            return true;
        if (bar < 0)
            return false;
        from = bar + 1;
    }
}

// Reading takes an empty line for the end of a SubRip block, so a display
// line without text would cut the subtitle there: it goes, as one change. A
// text of nothing but such lines becomes empty (the record without text,
// which the verification removes). Returns the number of changes.
int dropBlankDisplayLines(QString &text, const RecordMarks &marks)
{
    if (!marks.bar) {
        if (text.isEmpty() || !marks.blank)
            return 0;
        text.clear();
        return 1;
    }
    if (!holdsBlankDisplayLine(text))
        return 0;
    QString kept;
    kept.reserve(text.size());
    int dropped = 0;
    int lines = 0;
    for (const QStringView line : QStringView(text).split(u'|')) {
        ++lines;
        if (blankLine(line)) {
            ++dropped;
            continue;
        }
        if (!kept.isEmpty())
            kept += u'|';
        kept += line;
    }
    if (dropped == 0)
        return 0;
    text = std::move(kept);
    // All blank: one empty line stays for the record.
    return dropped == lines ? std::max(1, lines - 1) : dropped;
}

QString writeTimes(DocumentStore &store, int count, bool commaInSubRip)
{
    TimesWriter writer(estimatedSize(store, count), 4 * count, store.LineSource);
    qint64 dropped = 0;
    for (int j = 1; j <= count; ++j) {
        writer.putLine(Counter(j).view());
        writer.putLine(TimeLine(store.RecordStart[j], store.RecordEnd[j], commaInSubRip).view());
        QString &recordText = store.RecordText[j];
        RecordMarks marks(recordText);
        // Only a text with a code or a tag has anything to translate.
        if (marks.braceOpen || marks.angleOpen) {
            MicroDvdCodesToSubRip(recordText);
            marks = RecordMarks(recordText);
        }
        // Dropping blank lines takes out spaces, backspaces and bars only.
        dropped += dropBlankDisplayLines(recordText, marks);
        if (marks.angleOpen || marks.angleClose)
            store.SubRipFormatting = true;
        if (marks.bar)
            putDisplayLines(writer, recordText);
        else
            writer.putLine(recordText);
        writer.putSeparator(j == count);
    }
    const QString text = writer.finish(store);
    store.LineCount = std::min(writer.linesWritten(), MaxEntries);
    store.ChangeCount = qint32(std::min<qint64>(store.ChangeCount + dropped, std::numeric_limits<qint32>::max()));
    return text;
}

} // namespace

bool writingDropsDisplayLines(QStringView text)
{
    if (text.isEmpty())
        return false;
    return indexOfUnit(text, u'|') < 0 ? blankLine(text) : holdsBlankDisplayLine(text);
}

int firstRecordPastTimeText(const DocumentStore &store)
{
    const int count = std::clamp(store.RecordCount, 0, MaxEntries);
    for (int i = 1; i <= count; ++i) {
        // Read as unsigned, as the writer reads them: NoValue cannot be
        // written either.
        if (quint32(store.RecordStart[i]) >= TimeTextLimit || quint32(store.RecordEnd[i]) >= TimeTextLimit)
            return i;
    }
    return 0;
}

void showTimePastLimit(Engine &engine, int record)
{
    engine.dialogs.error(engine.texts.text(TextKey::E65) + QLatin1Char(' ') + QString::number(record));
}

bool recordsFitTimeText(Engine &engine)
{
    const int record = firstRecordPastTimeText(engine.store);
    if (record == 0)
        return true;
    showTimePastLimit(engine, record);
    return false;
}

QString writeRecords(DocumentStore &store, bool commaInSubRip)
{
    store.MicroDvdFormatting = false;
    store.SubRipFormatting = false;
    const int count = std::clamp(store.RecordCount, 0, MaxEntries);
    switch (store.Base) {
    case TimingBase::Frames:
        return writeFrames(store, count);
    case TimingBase::Times:
        return writeTimes(store, count, commaInSubRip);
    case TimingBase::None:
        break;
    }
    return QString();
}

void LinesInText(Engine &engine)
{
    DocumentStore &store = engine.store;
    GetLocNr(store, engine.editor);
    const int line = store.CaretLine;
    const int column = store.CaretColumn;

    const QString text = writeRecords(store, engine.settings.CommaInSubRip);

    {
        const ProgrammaticUpdateScope update(store);
        engine.editor.setText(text);
        // The editor cannot tell the colour it shows by default from a
        // chosen one, so the text is coloured whenever a colour other than
        // black is set and always on loading.
        if (store.JustLoaded || engine.settings.TextColour != 0)
            engine.editor.colourAll(engine.settings.TextColour);

        store.CaretLine = line;
        store.CaretColumn = column;
    }
    GoToLocNr(engine, line, column, false);
}

void ProgramLinesInText(Engine &engine)
{
    const ProgrammaticUpdateScope update(engine.store);
    LinesInText(engine);
}

} // namespace tolvane
