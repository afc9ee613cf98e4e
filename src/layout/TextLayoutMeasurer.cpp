#include "layout/TextLayoutMeasurer.h"

#include <QTextCharFormat>
#include <QTextLine>
#include <QTextOption>

namespace tolvane {

namespace {

// Keeps the layout from ending a line after the hyphen in front of it.
constexpr QChar WordJoiner = QChar(0x2060);
// A place to break that takes no room. The layout measures the rest of a
// word each time it looks for the end of a line, which is quadratic in a
// word of millions of characters: past LongWord characters a word gets one
// every WordChunk characters, so that the layout never looks further.
constexpr QChar BreakOpportunity = QChar(0x200B);
constexpr qsizetype LongWord = 1000;
constexpr qsizetype WordChunk = 8;

bool endsWord(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// A break between c and the character before it keeps characters whole and
// ends no line at a hyphen.
bool mayBreakBetween(QChar before, QChar c)
{
    return before != u'-' && !c.isLowSurrogate() && !c.isMark();
}

bool sameStyle(const TextRun &a, const TextRun &b)
{
    return a.pixelSize == b.pixelSize && a.bold == b.bold && a.italic == b.italic && a.family == b.family;
}

} // namespace

TextLayoutMeasurer::TextLayoutMeasurer()
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout.setTextOption(option);
    m_layout.setCacheEnabled(false);
}

const QFont &TextLayoutMeasurer::fontFor(const TextRun &run)
{
    QString key = run.family;
    key += QChar(0);
    key += QString::number(run.pixelSize);
    key += run.bold ? u'b' : u'-';
    key += run.italic ? u'i' : u'-';
    auto found = m_fonts.find(key);
    if (found == m_fonts.end()) {
        QFont font(run.family);
        font.setPixelSize(qMax(1, run.pixelSize));
        font.setBold(run.bold);
        font.setItalic(run.italic);
        // The font's own widths, not ones hinted for a screen: the same on
        // every platform plugin, the command-line tool's offscreen one included.
        font.setHintingPreference(QFont::PreferNoHinting);
        found = m_fonts.insert(key, font);
    }
    return *found;
}

QStringList TextLayoutMeasurer::layoutLines(const std::vector<TextRun> &runs, int width)
{
    m_text.clear();
    m_source.clear();
    m_runsText.clear();
    m_formats.clear();
    qsizetype word = 0; // characters since the last place a line may end
    QChar before;
    const TextRun *styled = nullptr; // the run whose style the last range has
    for (const TextRun &run : runs) {
        const qsizetype start = m_text.size();
        const QString &text = run.text;
        for (qsizetype j = 0; j < text.size(); ++j) {
            const QChar c = text[j];
            if (endsWord(c)) {
                word = 0;
            } else if (++word > LongWord && word % WordChunk == 0 && mayBreakBetween(before, c)) {
                m_source.append(m_runsText.size());
                m_text += BreakOpportunity;
            }
            before = c;
            m_source.append(m_runsText.size());
            if (c == u'\r' && j + 1 < text.size() && text[j + 1] == u'\n') {
                m_text += QChar(QChar::LineSeparator);
                m_runsText += u"\r\n";
                ++j;
            } else if (c == u'-') {
                m_text += c;
                m_runsText += c;
                m_source.append(m_runsText.size());
                m_text += WordJoiner;
            } else {
                m_text += c;
                m_runsText += c;
            }
        }
        if (m_text.size() == start)
            continue;
        // Runs in the style of the one before (a tag that changes nothing
        // the layout sees) extend its range: a range costs a format each.
        if (styled && sameStyle(*styled, run)) {
            m_formats.back().length += int(m_text.size() - start);
            continue;
        }
        QTextLayout::FormatRange range;
        range.start = int(start);
        range.length = int(m_text.size() - start);
        range.format.setFont(fontFor(run));
        m_formats.append(range);
        styled = &run;
    }
    m_source.append(m_runsText.size());

    // Most records are in one font throughout: the layout's own font then
    // serves without format ranges, which cost a format collection each.
    bool oneFont = true;
    for (qsizetype k = 1; k < m_formats.size() && oneFont; ++k)
        oneFont = m_formats[k].format.font() == m_formats[0].format.font();
    m_layout.setFont(m_formats.isEmpty() ? (runs.empty() ? QFont() : fontFor(runs.front()))
                                         : m_formats[0].format.font());
    if (oneFont)
        m_formats.clear();
    m_layout.setText(m_text);
    m_layout.setFormats(m_formats);
    m_layout.beginLayout();
    for (;;) {
        QTextLine line = m_layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
    }
    m_layout.endLayout();

    QStringList lines;
    lines.reserve(m_layout.lineCount());
    for (int n = 0; n < m_layout.lineCount(); ++n) {
        const QTextLine line = m_layout.lineAt(n);
        const qsizetype from = m_source[line.textStart()];
        const qsizetype to = m_source[line.textStart() + line.textLength()];
        QString text = m_runsText.mid(from, to - from);
        if (text.endsWith(u"\r\n"))
            text.chop(2);
        lines.append(text);
    }
    return lines;
}

} // namespace tolvane
