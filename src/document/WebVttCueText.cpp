#include "document/WebVttCueText.h"

#include <QString>

#include <algorithm>

namespace tolvane {

namespace {

// Longer names than any entity decoded here are not looked for, which keeps
// a text full of "&" one pass.
constexpr qsizetype MaxEntityLength = 10;

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isNameEnd(QChar c)
{
    return c == u'.' || c == u' ' || c == u'\t' || c == u'\n' || c == u'>';
}

bool named(QStringView name, const char16_t *tag)
{
    return name.compare(QStringView(tag), Qt::CaseInsensitive) == 0;
}

// The character of a numeric entity's digits ("233", "xE9"), or 0 for one
// that names none. Control characters are not decoded: a line break or a
// carriage return would change the lines themselves.
char32_t numericCharacter(QStringView digits)
{
    const bool hex = digits.startsWith(u'x') || digits.startsWith(u'X');
    if (hex)
        digits = digits.sliced(1);
    if (digits.isEmpty())
        return 0;
    bool ok = false;
    const uint value = digits.toUInt(&ok, hex ? 16 : 10);
    if (!ok || value < 0x20 || (value >= 0x7F && value < 0xA0) || (value >= 0xD800 && value < 0xE000)
        || value > 0x10FFFF)
        return 0;
    return char32_t(value);
}

// The character an entity's name (between "&" and ";") stands for, or 0.
char32_t entityCharacter(QStringView name)
{
    if (name.startsWith(u'#'))
        return numericCharacter(name.sliced(1));
    // Names are case-sensitive, as in HTML.
    static const struct {
        const char16_t *name;
        char32_t character;
    } entities[] = {
        {u"amp", U'&'},      {u"lt", U'<'},       {u"gt", U'>'},       {u"quot", U'"'},
        {u"apos", U'\''},    {u"nbsp", U'\u00A0'}, {u"lrm", U'\u200E'}, {u"rlm", U'\u200F'},
    };
    for (const auto &entity : entities) {
        if (name == QStringView(entity.name))
            return entity.character;
    }
    return 0;
}

class CueTextConverter {
public:
    explicit CueTextConverter(QStringView text)
        : m_text(text)
    {
        m_out.reserve(text.size());
    }

    WebVttCueText convert()
    {
        qsizetype k = 0;
        while (k < m_text.size()) {
            const QChar c = m_text[k];
            if (c == u'&')
                k = entity(k);
            else if (c == u'<')
                k = tag(k);
            else {
                m_out += c;
                ++k;
            }
        }
        if (m_rubyTextOpen)
            m_out += u')';
        WebVttCueText result;
        result.lines = m_out.split(u'\n');
        result.dropped = m_dropped;
        return result;
    }

private:
    // Returns where the text goes on after the "&" at k.
    qsizetype entity(qsizetype k)
    {
        const qsizetype limit = std::min(m_text.size(), k + 2 + MaxEntityLength);
        for (qsizetype e = k + 1; e < limit; ++e) {
            const QChar c = m_text[e];
            if (c == u';') {
                const char32_t character = entityCharacter(m_text.sliced(k + 1, e - k - 1));
                if (character == 0)
                    break;
                m_out += QString::fromUcs4(&character, 1);
                return e + 1;
            }
            if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != u'#')
                break;
        }
        m_out += u'&';
        return k + 1;
    }

    // The ">" after k, found once for all the "<" before it.
    qsizetype closeAfter(qsizetype k)
    {
        if (m_close != -1 && m_close <= k)
            m_close = m_text.indexOf(u'>', k + 1);
        return m_close;
    }

    // Returns where the text goes on after the "<" at k.
    qsizetype tag(qsizetype k)
    {
        const QChar next = k + 1 < m_text.size() ? m_text[k + 1] : QChar();
        const bool end = next == u'/';
        const bool startsTag = end || isAsciiLetter(next) || isAsciiDigit(next);
        const qsizetype close = startsTag ? closeAfter(k) : -1;
        if (close < 0) {
            m_out += u'<';
            return k + 1;
        }
        if (isAsciiDigit(next)) {
            // A timestamp: karaoke timing inside the cue.
            ++m_dropped;
            return close + 1;
        }
        const qsizetype nameFrom = end ? k + 2 : k + 1;
        qsizetype nameEnd = nameFrom;
        while (nameEnd < close && !isNameEnd(m_text[nameEnd]))
            ++nameEnd;
        const QStringView name = m_text.sliced(nameFrom, nameEnd - nameFrom);
        if (end)
            endTag(name);
        else
            startTag(name, nameEnd < close && m_text[nameEnd] == u'.');
        return close + 1;
    }

    static bool isStyle(QStringView name)
    {
        return named(name, u"i") || named(name, u"b") || named(name, u"u");
    }

    void startTag(QStringView name, bool hasClass)
    {
        if (isStyle(name)) {
            m_out += u'<' + name.toString().toLower() + u'>';
            m_dropped += hasClass ? 1 : 0;
        } else if (named(name, u"rt")) {
            if (!m_rubyTextOpen)
                m_out += u'(';
            m_rubyTextOpen = true;
            m_dropped += hasClass ? 1 : 0;
        } else {
            // A voice's name is left out with its tag: players show the
            // text alone, and a name put in front would be text the viewer
            // never saw, to be taken out again from every cue by hand.
            ++m_dropped;
        }
    }

    void endTag(QStringView name)
    {
        if (isStyle(name)) {
            m_out += QStringLiteral("</") + name.toString().toLower() + u'>';
        } else if (named(name, u"rt") || named(name, u"ruby")) {
            if (m_rubyTextOpen)
                m_out += u')';
            m_rubyTextOpen = false;
        }
    }

    QStringView m_text;
    QString m_out;
    qsizetype m_close = 0;
    int m_dropped = 0;
    bool m_rubyTextOpen = false;
};

} // namespace

WebVttCueText convertWebVttCueText(QStringView text)
{
    return CueTextConverter(text).convert();
}

} // namespace tolvane
