#include "document/SubStationText.h"

#include "document/CharacterClasses.h"
#include "document/TextScan.h"

#include <QVarLengthArray>

namespace tolvane {

namespace {

enum Style { Bold, Italic, Underline, Strike, Colour, StyleCount };

constexpr QChar NoBreakSpace(0x00A0);
constexpr int NoColour = -1;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString trimmedOfBlanks(const QString &line)
{
    qsizetype from = 0;
    qsizetype to = line.size();
    while (from < to && isBlank(line[from]))
        ++from;
    while (to > from && isBlank(line[to - 1]))
        --to;
    return from == 0 && to == line.size() ? line : line.mid(from, to - from);
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// A value of up to nine digits (enough for any weight or scale), or -1 for
// anything else.
int smallNumber(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 9)
        return -1;
    int value = 0;
    for (const QChar c : digits) {
        if (!isDigit(c))
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// "&HBBGGRR&" (either "&", the "H" and the leading zeros may be missing;
// an alpha byte in front is ignored) as 0xRRGGBB, or -1.
int colourValue(QStringView code)
{
    qsizetype k = 0;
    if (k < code.size() && code[k] == u'&')
        ++k;
    if (k < code.size() && (code[k] == u'H' || code[k] == u'h'))
        ++k;
    quint32 bgr = 0;
    int digits = 0;
    for (; k < code.size() && hexValue(code[k]) >= 0; ++k, ++digits)
        bgr = (bgr << 4) | quint32(hexValue(code[k]));
    if (k < code.size() && code[k] == u'&')
        ++k;
    if (digits == 0 || digits > 8 || k != code.size())
        return -1;
    return int(((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF));
}

class Converter {
public:
    SubStationText result;

    void convert(QStringView text)
    {
        const qsizetype n = text.size();
        // Where the "}" after the last "{" is: found once per block, and a
        // text without one is never searched again, so a line full of
        // braces stays one pass.
        qsizetype close = -1;
        bool noMoreClose = false;
        for (qsizetype k = 0; k < n;) {
            const QChar c = text[k];
            if (c == u'\\' && k + 1 < n && (text[k + 1] == u'N' || text[k + 1] == u'n')) {
                if (!m_drawing)
                    lineBreak();
                k += 2;
            } else if (c == u'\\' && k + 1 < n && text[k + 1] == u'h') {
                if (!m_drawing)
                    m_line += NoBreakSpace;
                k += 2;
            } else if (c == u'{' && !noMoreClose) {
                if (close < k) {
                    close = indexOfUnit(text, u'}', k + 1);
                    noMoreClose = close < 0;
                }
                if (noMoreClose) {
                    character(c);
                    ++k;
                } else {
                    block(text.sliced(k + 1, close - k - 1));
                    k = close + 1;
                }
            } else {
                character(c);
                ++k;
            }
        }
        finish();
    }

private:
    void character(QChar c)
    {
        if (m_drawing)
            return;
        if (!isBlank(c) && c != NoBreakSpace) {
            openWanted();
            m_lineVisible = true;
            result.visible = true;
        }
        m_line += c;
    }

    void lineBreak()
    {
        if (m_lineVisible)
            m_lastVisibleLine = result.lines.size();
        m_lineVisible = false;
        result.lines.append(trimmedOfBlanks(m_line));
        m_line.clear();
    }

    void finish()
    {
        for (bool &wanted : m_wanted)
            wanted = false;
        m_colour = NoColour;
        closeUnwanted();
        lineBreak();
        while (!result.lines.isEmpty() && result.lines.constLast().trimmed().isEmpty())
            result.lines.removeLast();
    }

    // Tags end where their code is: from the first open tag no longer
    // wanted (or a colour since changed) up, all are closed, after the last
    // character shown, so that no line holds nothing but closing tags.
    // Those still wanted are opened again before the next one.
    void closeUnwanted()
    {
        qsizetype keep = 0;
        while (keep < m_open.size() && stillWanted(m_open[keep]))
            ++keep;
        if (keep == m_open.size())
            return;
        // A tag is only opened before a character shown, so one is there.
        QString &line = m_lineVisible ? m_line : result.lines[m_lastVisibleLine];
        while (m_open.size() > keep) {
            line += closingTag(m_open.last());
            m_open.removeLast();
        }
    }

    // Tags begin at the first character shown after their code, so that
    // codes that change nothing shown leave no empty pair.
    void openWanted()
    {
        bool isOpen[StyleCount] = {};
        for (const int style : m_open)
            isOpen[style] = true;
        for (int s = 0; s < StyleCount; ++s) {
            if (isOpen[s] || !(s == Colour ? m_colour != NoColour : m_wanted[s]))
                continue;
            m_open.append(s);
            if (s == Colour) {
                m_line += QStringLiteral("<font color=\"#%1\">")
                              .arg(QString::number(m_colour, 16).toUpper().rightJustified(6, u'0'));
                m_openColour = m_colour;
            } else {
                m_line += openingTag(s);
            }
        }
    }

    bool stillWanted(int style) const
    {
        return style == Colour ? m_colour != NoColour && m_colour == m_openColour : m_wanted[style];
    }

    static QString openingTag(int style)
    {
        static const QString tags[]
            = {QStringLiteral("<b>"), QStringLiteral("<i>"), QStringLiteral("<u>"), QStringLiteral("<s>")};
        return tags[style];
    }

    static QString closingTag(int style)
    {
        static const QString tags[] = {QStringLiteral("</b>"), QStringLiteral("</i>"), QStringLiteral("</u>"),
                                       QStringLiteral("</s>"), QStringLiteral("</font>")};
        return tags[style];
    }

    // The codes of one override block, each from its "\" to the next "\"
    // outside parentheses (\t and \clip hold codes of their own).
    void block(QStringView codes)
    {
        const qsizetype n = codes.size();
        qsizetype k = 0;
        while (k < n && codes[k] != u'\\')
            ++k;
        // Text before the first code is a note for whoever edits the
        // script, never shown.
        if (!codes.first(k).trimmed().isEmpty())
            ++result.dropped;
        while (k < n) {
            qsizetype end = k + 1;
            int depth = 0;
            for (; end < n; ++end) {
                const QChar c = codes[end];
                if (c == u'(')
                    ++depth;
                else if (c == u')' && depth > 0)
                    --depth;
                else if (c == u'\\' && depth == 0)
                    break;
            }
            code(codes.sliced(k + 1, end - k - 1).trimmed());
            k = end;
        }
        closeUnwanted();
    }

    void code(QStringView code)
    {
        if (code.isEmpty())
            return;
        if (code.size() >= 2 && code[0] == u'1' && code[1] == u'c') {
            colour(code.sliced(2));
            return;
        }
        qsizetype letters = 0;
        while (letters < code.size() && isAsciiLetter(code[letters]))
            ++letters;
        const QStringView name = code.first(letters);
        const QStringView value = code.sliced(letters).trimmed();
        if (code[0] == u'r') {
            // A reset to the event's style; another style's look is lost.
            for (bool &wanted : m_wanted)
                wanted = false;
            m_colour = NoColour;
            if (code.size() > 1)
                ++result.dropped;
        } else if (name == u"c") {
            colour(value);
        } else if (name.size() == 1 && QStringView(u"biusp").contains(name[0])) {
            const int number = value.isEmpty() ? 0 : smallNumber(value);
            if (number < 0) {
                ++result.dropped;
            } else if (name == u"p") {
                m_drawing = number > 0;
                ++result.dropped;
            } else {
                const Style style = name == u"b" ? Bold
                    : name == u"i"               ? Italic
                    : name == u"u"               ? Underline
                                                 : Strike;
                m_wanted[style] = number != 0;
            }
        } else {
            ++result.dropped;
        }
    }

    void colour(QStringView code)
    {
        if (code.isEmpty()) {
            m_colour = NoColour;
            return;
        }
        const int value = colourValue(code);
        if (value < 0)
            ++result.dropped;
        else
            m_colour = value;
    }

    QString m_line;
    bool m_wanted[Colour] = {};
    int m_colour = NoColour;
    int m_openColour = NoColour;
    bool m_drawing = false;
    bool m_lineVisible = false;
    qsizetype m_lastVisibleLine = -1;
    QVarLengthArray<int, StyleCount> m_open;
};

} // namespace

SubStationText convertSubStationText(QStringView text)
{
    Converter converter;
    converter.convert(text);
    return std::move(converter.result);
}

} // namespace tolvane
