/*
 * Cuts a tag-free record text at its tag positions and works out the bold, italic, font and size
 * of each piece. StyledSegments does this in passes whose order matters: cut the text, give
 * element 0 the player font, read each tag through tagStyle, spread the record-wide brace tags,
 * then fill what is still unset from the piece before. MarkDialogueDashes stands apart and edits
 * the text of one piece without looking at styles.
 */
#include "texttools/StyledSegments.h"

#include "document/CharacterClasses.h"

#include <algorithm>

namespace tolvane {

namespace {

// Empty text counts as no number, so "{s:}" leaves the size unset.
bool allDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isDigit);
}

StyleFlag flag(bool on)
{
    return on ? StyleFlag::On : StyleFlag::Off;
}

StyledSegment braceTagStyle(QStringView inner)
{
    StyledSegment style;
    if (inner.isEmpty())
        return style;
    QString lowered = inner.toString();
    // Only the first letter is lowered, so "Y:b" reads like "y:b", but the capital in "y:B" does
    // not count as bold.
    lowered[0] = lowerCaseLetter(lowered[0]);
    QStringView rest(lowered);
    if (rest.startsWith(u"y:")) {
        rest = rest.mid(2);
        // A style tag settles both flags: "y:i" turns italic on and bold off, and a bare "y:"
        // turns both off.
        style.bold = flag(rest.contains(u'b'));
        style.italic = flag(rest.contains(u'i'));
        return style;
    }
    if (rest.startsWith(u"f:")) {
        rest = rest.mid(2);
        style.fontName = rest.toString();
    }
    if (rest.startsWith(u"s:") && allDigits(rest.mid(2))) {
        // Far beyond any real size; keeps the conversion inside an int.
        const int points = int(std::min<qlonglong>(rest.mid(2).toLongLong(), 10000));
        style.fontSize = pixelsFromPoints(points);
    }
    return style;
}

StyledSegment angleTagStyle(QStringView inner)
{
    StyledSegment style;
    // "/b" is tested first because it also contains "b". So "/b" gives Off, "b" gives On, and both
    // leave italic Unset.
    style.bold = inner.contains(u"/b") ? StyleFlag::Off : inner.contains(u'b') ? StyleFlag::On : StyleFlag::Unset;
    style.italic = inner.contains(u"/i") ? StyleFlag::Off
                   : inner.contains(u'i') ? StyleFlag::On
                                          : StyleFlag::Unset;
    return style;
}

bool endsSentence(QChar c)
{
    return c == u'!' || c == u'.' || c == u'?';
}

} // namespace

// Drops one character at each end as the bracket. A tag shorter than two characters sets nothing.
StyledSegment tagStyle(QStringView tag, TimingBase base)
{
    const QStringView inner = tag.size() >= 2 ? tag.mid(1, tag.size() - 2) : QStringView();
    return base == TimingBase::Frames ? braceTagStyle(inner) : angleTagStyle(inner);
}

std::vector<StyledSegment> StyledSegments(const QString &text, const TagMarks &marks, TimingBase base,
                                          const PlayerFont &font)
{
    // Element 0 of the marks stands for the start of the text and is never read as a tag. Without
    // marks there is still one segment, holding the whole text.
    const std::size_t count = std::max<std::size_t>(marks.size(), 1);
    std::vector<StyledSegment> segments(count);

    // Where each segment starts (0-based), never before the one before it.
    std::vector<qsizetype> starts(count + 1);
    starts[0] = 0;
    // Mark positions are 1-based. In a text of 10 characters, positions 4, 2 and 20 give starts 3,
    // 3 and 10, so the four pieces hold 3, 0, 7 and 0 characters. The upper bound never falls
    // below the lower one, as clamp requires.
    for (std::size_t k = 1; k < count; ++k)
        starts[k] = std::clamp<qsizetype>(marks[k].position - 1, starts[k - 1], text.size());
    starts[count] = text.size();
    for (std::size_t k = 0; k < count; ++k)
        segments[k].text = text.mid(starts[k], starts[k + 1] - starts[k]);

    StyledSegment &first = segments[0];
    first.fontName = font.family;
    first.fontSize = font.pixelSize;
    // A font that is also underlined or struck out counts as neither bold
    // nor italic.
    const bool plain = !font.underline && !font.strikeOut;
    // flag() never gives Unset, so bold and italic are settled here for the last pass to inherit.
    first.bold = flag(plain && font.bold);
    first.italic = flag(plain && font.italic);

    for (std::size_t k = 1; k < count; ++k) {
        // tagStyle returns a segment without text, so the piece cut above is moved over before the
        // old element is replaced.
        StyledSegment style = tagStyle(marks[k].text, base);
        style.text = std::move(segments[k].text);
        segments[k] = std::move(style);
    }

    if (base == TimingBase::Frames) {
        // The first tag of each kind wins and also overwrites the pieces before it: with "{Y:b}"
        // and then "{Y:i}" the whole record is bold and not italic. The search is for capitals, so
        // a "{y:..}" tag works only from its own place on. A first tag without a usable value
        // still uses up its kind.
        bool styleDone = false, fontDone = false, sizeDone = false;
        for (std::size_t k = 1; k < count; ++k) {
            const QString &tag = marks[k].text;
            const StyledSegment style = segments[k]; // a copy: the loops below write into it
            if (!styleDone && tag.contains(u"Y:")) {
                styleDone = true;
                for (StyledSegment &segment : segments) {
                    if (style.bold != StyleFlag::Unset)
                        segment.bold = style.bold;
                    if (style.italic != StyleFlag::Unset)
                        segment.italic = style.italic;
                }
            }
            if (!fontDone && tag.contains(u"F:")) {
                fontDone = true;
                if (!style.fontName.isEmpty()) {
                    for (StyledSegment &segment : segments)
                        segment.fontName = style.fontName;
                }
            }
            if (!sizeDone && tag.contains(u"S:")) {
                sizeDone = true;
                if (style.fontSize != 0) {
                    for (StyledSegment &segment : segments)
                        segment.fontSize = style.fontSize;
                }
            }
        }
    }

    // Front to back, so the previous piece is already filled: sizes 24, 0, 0 become 24, 24, 24.
    for (std::size_t k = 1; k < count; ++k) {
        StyledSegment &segment = segments[k];
        const StyledSegment &previous = segments[k - 1];
        if (segment.bold == StyleFlag::Unset)
            segment.bold = previous.bold;
        if (segment.italic == StyleFlag::Unset)
            segment.italic = previous.italic;
        if (segment.fontName.isEmpty())
            segment.fontName = previous.fontName;
        if (segment.fontSize == 0)
            segment.fontSize = previous.fontSize;
    }
    return segments;
}

void MarkDialogueDashes(QString &segment)
{
    if (!segment.contains(u'-'))
        return;
    const qsizetype length = segment.size();
    QString result;
    result.reserve(length + 8);
    for (qsizetype i = 0; i < length; ++i) {
        const qsizetype p = i + 1;
        // The position tests come first and keep the reads at i - 1 and i + 2 inside the text, so
        // a "-" at the very start gets no break. "Yes. - No." breaks before the dash because of
        // the capital "N", "No.- no" because of the full stop; "well - maybe" stays whole.
        if (segment[i] == u'-' && length >= 3 && p >= 2 && p <= length - 2 && segment[i + 1] == u' '
            && (endsSentence(segment[i - 1]) || isUpperCaseLetter(segment[i + 2]) || segment[i + 2] == u'\'')) {
            result += u"\r\n";
        }
        result += segment[i];
    }
    segment = std::move(result);
}

} // namespace tolvane
