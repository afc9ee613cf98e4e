#include "document/FormattingTags.h"

#include "document/TextScan.h"

#include <QStringView>

// Positions below are 1-based like the rest of the document code; the small
// helpers translate to QString's 0-based indices and answer "nothing" (0 or a
// null character) outside the text, so no loop can step past either end.

namespace tolvane {

namespace {

// 1-based position of needle in text at or after from, 0 when absent.
int posFrom(const QString &text, QStringView needle, int from)
{
    if (from < 1)
        from = 1;
    if (from > text.size())
        return 0;
    return int(indexOfShort(text, needle, from - 1)) + 1;
}

int posOf(const QString &text, QStringView needle)
{
    return posFrom(text, needle, 1);
}

QChar charAt(const QString &text, int position)
{
    if (position < 1 || position > text.size())
        return QChar();
    return text.at(position - 1);
}

bool startsAt(const QString &text, QStringView needle, int position)
{
    if (position < 1)
        return false;
    return QStringView(text).mid(position - 1).startsWith(needle);
}

void insertAt(QString &text, int position, QStringView piece)
{
    text.insert(position - 1, piece);
}

// The tags of a style letter (b, i, s or u; any other has none), made
// once: the translation asks for them several times per subtitle.
struct StyleTags {
    QString opening;
    QString closing;
};

const StyleTags &tagsOf(QChar letter)
{
    static const StyleTags tags[] = {
        {QStringLiteral("<b>"), QStringLiteral("</b>")},
        {QStringLiteral("<i>"), QStringLiteral("</i>")},
        {QStringLiteral("<s>"), QStringLiteral("</s>")},
        {QStringLiteral("<u>"), QStringLiteral("</u>")},
    };
    static const StyleTags none;
    switch (letter.unicode()) {
    case u'b':
        return tags[0];
    case u'i':
        return tags[1];
    case u's':
        return tags[2];
    case u'u':
        return tags[3];
    default:
        return none;
    }
}

const QString &closingTag(QChar letter)
{
    return tagsOf(letter).closing;
}

const QString &openingTag(QChar letter)
{
    return tagsOf(letter).opening;
}

QString styleCode(QChar marker, QChar letter)
{
    return QLatin1Char('{') + QString(marker) + QLatin1Char(':') + letter + QLatin1Char('}');
}

bool isStyleLetter(QStringView tag)
{
    if (tag.size() != 1)
        return false;
    const QChar c = tag.at(0);
    return c == u'b' || c == u'i' || c == u's' || c == u'u';
}

// A tag that opens right after a leading control code ("{c:..}<i>...") and
// is never closed styles the whole subtitle, as it would at position 1.
bool followsLeadingCode(const QString &text, int o)
{
    if (o < 4 || !text.startsWith(QLatin1Char('{')) || charAt(text, o - 1) != u'}')
        return false;
    const QStringView between = QStringView(text).mid(1, o - 3); // positions 2..o-2
    return !between.contains(u'{') && !between.contains(u'}');
}

// Every display line inside the styled span [o, e) gets its own line code,
// unless the line opens the same tag itself (that tag supplies the code).
void codeEachDisplayLine(QString &text, int o, int e, QChar letter)
{
    const QString code = styleCode(u'y', letter);
    const QString &opening = openingTag(letter);
    int k = o + 5;
    while (k < e && k <= text.size()) {
        if (charAt(text, k) == u'|' && !startsAt(text, opening, k + 1)) {
            insertAt(text, k + 1, code);
            e += 5;
            k += 6;
        } else {
            ++k;
        }
    }
}

// One pass of the SubRip tag translation; false when there was no tag left.
bool translateFirstTag(QString &text)
{
    int o = posOf(text, u"<");
    const int c = posOf(text, u">");
    if (o == 0 || o >= c)
        return false;

    const QString tag = text.mid(o, c - o - 1);
    text.remove(o - 1, c - o + 1);
    if (!isStyleLetter(tag))
        return true;

    const QChar letter = tag.at(0);
    int e = posFrom(text, closingTag(letter), o);
    if (e == 0) {
        if (o == 1 || followsLeadingCode(text, o)) {
            insertAt(text, o, styleCode(u'Y', letter));
            return true;
        }
        e = int(text.size()) + 1;
    }
    insertAt(text, o, styleCode(u'y', letter));
    e += 5;
    codeEachDisplayLine(text, o, e, letter);
    return true;
}

// A line code left right in front of a line break belongs to the next line.
void moveBreakBeforeFirstLineCode(QString &text, int initialLength)
{
    const int a = posOf(text, u"{y:");
    if (a == 0)
        return;
    const int close = posFrom(text, u"}", a);
    if (close == 0 || close > initialLength)
        return;
    if (charAt(text, close + 1) != u'|')
        return;
    text.remove(close, 1); // the "|" at close + 1
    insertAt(text, a, u"|");
}

// Pairs of single-letter codes "{m:X}{m:Z}" become one "{m:XZ}" (letters in
// code order, a repeated letter once), from the first code on while pairs
// follow one another.
void mergeCodePairs(QString &text, QStringView opener, QStringView pairJoint)
{
    int offset = 1;
    while (offset <= text.size()) {
        const int a = posFrom(text, opener, offset);
        if (a == 0)
            return;
        if (!startsAt(text, pairJoint, a + 4) || charAt(text, a + 9) != u'}')
            return;
        const QChar x = charAt(text, a + 3);
        const QChar z = charAt(text, a + 8);
        QString letters;
        if (x < z)
            letters = QString(x) + z;
        else if (z < x)
            letters = QString(z) + x;
        else
            letters = QString(x);
        const QString merged = opener.toString() + letters + QLatin1Char('}');
        text.replace(a - 1, 10, merged);
        offset = a + int(merged.size());
    }
}

// One pass of the MicroDVD code translation; false when no code was left.
bool translateFirstCode(QString &text)
{
    const int p = posOf(text, u"{");
    const int q = posOf(text, u"}");
    if (p == 0 || p >= q)
        return false;

    const QString code = text.mid(p, q - p - 1);
    text.remove(p - 1, q - p + 1);

    int at = 0;
    if (code.startsWith(u"y:"))
        at = p;
    else if (code.startsWith(u"Y:"))
        at = 1;
    if (at == 0)
        return true;

    // Inserting each tag in front of the previous ones leaves them in the
    // order b, i, u, s.
    const QString letters = code.mid(2).toLower();
    for (QChar letter : {u's', u'u', u'i', u'b'}) {
        if (letters.contains(letter))
            insertAt(text, at, openingTag(letter));
    }
    return true;
}

// Inside one styled span (up to the closing tag, or to the end), a second
// opening tag of the same style says nothing new and is dropped.
void removeRepeatedOpenings(QString &text, QChar letter)
{
    const QString &opening = openingTag(letter);
    const QString &closing = closingTag(letter);
    int length = int(text.size());
    int offset = 1;
    while (offset <= length) {
        const int o = posFrom(text, opening, offset);
        if (o == 0)
            return;
        int c = posFrom(text, closing, o + 3);
        if (c == 0)
            c = length + 1;
        for (;;) {
            const int next = posFrom(text, opening, o + 3);
            if (next == 0 || next > c - 3)
                break;
            text.remove(next - 1, 3);
            length -= 3;
            c -= 3;
        }
        offset = c + 4;
    }
}

} // namespace

void SubRipTagsToMicroDvd(QString &text)
{
    // Without a tag or a code there is nothing to translate or merge.
    if (!text.contains(u'<') && !text.contains(u'{'))
        return;
    const int initialLength = int(text.size());
    // Every pass removes one "<", and the codes it inserts hold none.
    while (translateFirstTag(text)) {
    }
    moveBreakBeforeFirstLineCode(text, initialLength);
    mergeCodePairs(text, u"{y:", u"}{y:");
    mergeCodePairs(text, u"{Y:", u"}{Y:");
}

void MicroDvdCodesToSubRip(QString &text)
{
    if (!text.contains(u'{') && !text.contains(u'<'))
        return;
    // Every pass removes one "{", and the tags it inserts hold none.
    while (translateFirstCode(text)) {
    }
    for (QChar letter : {u'b', u'i', u'u', u's'})
        removeRepeatedOpenings(text, letter);
}

} // namespace tolvane
