#include "document/KindDetection.h"

#include "document/CharacterClasses.h"
#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/TextScan.h"
#include "texts/InterfaceTexts.h"

#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tolvane {

namespace {

// "{" digits "}{" digits "}" at the start of the line.
bool isMicroDvdLine(QStringView line)
{
    qsizetype k = 0;
    const qsizetype n = line.size();
    if (k >= n || line[k] != u'{')
        return false;
    ++k;
    while (k < n && isDigit(line[k]))
        ++k;
    if (k + 1 >= n || line[k] != u'}' || line[k + 1] != u'{')
        return false;
    k += 2;
    while (k < n && isDigit(line[k]))
        ++k;
    return k < n && line[k] == u'}';
}

// All digits, or all digits but the last character.
bool isNumberLine(QStringView line)
{
    if (line.isEmpty())
        return false;
    for (qsizetype k = 0; k + 1 < line.size(); ++k) {
        if (!isDigit(line[k]))
            return false;
    }
    return true;
}

bool hasTimePrefixDigits(QStringView line)
{
    for (int k : {0, 1, 3, 4, 6, 7}) {
        if (!isDigit(line[k]))
            return false;
    }
    return true;
}

bool hasTimePrefixColons(QStringView line)
{
    return line[2] == u':' && line[5] == u':' && line[8] == u':';
}

// The characters of units that are not text characters, one by one.
qsizetype nonTextCountOf(const char16_t *units, qsizetype size)
{
    qsizetype count = 0;
    for (qsizetype k = 0; k < size; ++k) {
        const char16_t u = units[k];
        if (u >= 0x20 && u < 0x7F)
            count += (u == u'+' || u == u'=') ? 1 : 0;
        else
            count += isTextCharacter(QChar(u)) ? 0 : 1;
    }
    return count;
}

// Characters of the line that are not text characters. Printable ASCII is
// decided here without the code-page lookup, which nearly every character
// of a subtitle would otherwise take: eight characters at a time where the
// processor has SSE2, where a block of nothing but printable ASCII only
// needs its "+" and "=" counted, and any other block only its other
// characters looked up.
qsizetype nonTextCount(QStringView line)
{
    const char16_t *units = line.utf16();
    const qsizetype size = line.size();
    qsizetype count = 0;
    qsizetype k = 0;
#if defined(__SSE2__)
    // Unsigned comparisons through signed ones, with the top bit flipped.
    const __m128i flip = _mm_set1_epi16(short(0x8000));
    const __m128i belowSpace = _mm_set1_epi16(short(0x1F ^ 0x8000));
    const __m128i delete_ = _mm_set1_epi16(short(0x7F ^ 0x8000));
    const __m128i plus = _mm_set1_epi16(short(u'+'));
    const __m128i equals = _mm_set1_epi16(short(u'='));
    for (; size - k >= 8; k += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + k));
        const __m128i flipped = _mm_xor_si128(block, flip);
        const __m128i printable
            = _mm_and_si128(_mm_cmpgt_epi16(flipped, belowSpace), _mm_cmplt_epi16(flipped, delete_));
        const __m128i marks = _mm_or_si128(_mm_cmpeq_epi16(block, plus), _mm_cmpeq_epi16(block, equals));
        count += setLanes(_mm_movemask_epi8(marks));
        // The few other characters of the block (an accented letter, a
        // tab) are judged one by one.
        for (int others = ~_mm_movemask_epi8(printable) & 0xFFFF; others != 0;) {
            const int lane = __builtin_ctz(unsigned(others)) / 2;
            count += isTextCharacter(QChar(units[k + lane])) ? 0 : 1;
            others &= ~(3 << (2 * lane));
        }
    }
#endif
    return count + nonTextCountOf(units + k, size - k);
}

} // namespace

bool CheckTextContent(Engine &engine)
{
    const DocumentStore &store = engine.store;
    qint64 total = 0;
    qint64 nonText = 0;
    for (int i = 1; i <= store.LineCount; ++i) {
        const QString &line = store.LineStore[i];
        total += line.size();
        nonText += nonTextCount(line);
    }
    if (total == 0) {
        engine.dialogs.error(engine.texts.text(TextKey::E3));
        return false;
    }
    if (total + 2 * qint64(store.LineCount) > MaxTextSize) {
        engine.dialogs.error(engine.texts.text(TextKey::E4));
        return false;
    }
    if (double(nonText) * 100.0 / double(total) >= 40.0) {
        engine.dialogs.error(engine.texts.text(TextKey::E5));
        return false;
    }
    return true;
}

SubtitleKind DetectSubtitleKind(const DocumentStore &store)
{
    const int n = store.LineCount;
    const double lines = n;
    // MicroDVD is tried first and is by far the commonest kind: its count
    // alone decides, and the costlier counts of the other kinds are only
    // gathered when it fails.
    int microDvd = 0;
    for (int i = 1; i <= n; ++i) {
        if (isMicroDvdLine(store.LineStore[i]))
            ++microDvd;
    }
    if (microDvd >= 3.0 * lines / 4.0)
        return n > 0 ? SubtitleKind::MicroDvd : SubtitleKind::Unknown;

    int blanks = 0;
    int numbers = 0;
    int timeLines = 0;
    int length23 = 0;
    int dialogues = 0;
    int prefixDigits = 0;
    int prefixColons = 0;
    for (int i = 1; i <= n; ++i) {
        const QString &line = store.LineStore[i];
        if (line.isEmpty()) {
            ++blanks;
        } else if (isNumberLine(line)) {
            ++numbers;
        } else if (IsSubRipTimeLine(line)) {
            ++timeLines;
        }
        if (line.size() == 23)
            ++length23;
        if (!line.isEmpty() && line.front() == u'D' && line.startsWith(u"Dialogue: Marked="))
            ++dialogues;
        if (line.size() >= 9) {
            if (hasTimePrefixDigits(line))
                ++prefixDigits;
            if (hasTimePrefixColons(line))
                ++prefixColons;
        }
    }
    if (blanks > lines / 8.6 && numbers > lines / 5.7 && timeLines > lines / 5.7)
        return SubtitleKind::SubRip;
    if (blanks > lines / 5.0 && length23 > lines / 4.0)
        return SubtitleKind::SubViewer;
    // At exactly 20 lines the share asks for none: a text needs at least one
    // dialogue line to be SSA.
    if (n >= 20 && dialogues > 0 && dialogues >= (lines - 20.0) * 3.0 / 4.0)
        return SubtitleKind::Ssa;
    if (0.75 * lines <= prefixDigits && prefixDigits <= 1.25 * lines && 0.75 * lines <= prefixColons
        && prefixColons <= 1.25 * lines)
        return SubtitleKind::TimePrefixed;
    return SubtitleKind::Unknown;
}

// It scores the full 100 (the shape 29 of 29, no other character, the
// arrow at position 14), so the likeness need not be counted.
bool IsExactSubRipTimeLine(QStringView line)
{
    if (line.size() != 29)
        return false;
    const char16_t *c = line.utf16();
#if defined(__SSE2__)
    // Each position against its range (a digit, the one character, or
    // "," to "." for the point, whose middle "-" is refused after), in
    // four blocks of eight: 0, 8, 16 and 21.
    struct Bounds {
        short below[29];
        short above[29];
    };
    static constexpr Bounds bounds = [] {
        constexpr char16_t pattern[] = u"dd:dd:dd,ddd --> dd:dd:dd,ddd";
        Bounds b{};
        for (int k = 0; k < 29; ++k) {
            const char16_t p = pattern[k];
            b.below[k] = short(p == u'd' ? u'0' - 1 : p == u',' ? u',' - 1 : p - 1);
            b.above[k] = short(p == u'd' ? u'9' + 1 : p == u',' ? u'.' + 1 : p + 1);
        }
        return b;
    }();
    int all = 0xFFFF;
    for (const int from : {0, 8, 16, 21}) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c + from));
        const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bounds.below + from));
        const __m128i above = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bounds.above + from));
        all &= _mm_movemask_epi8(_mm_and_si128(_mm_cmpgt_epi16(v, below), _mm_cmplt_epi16(v, above)));
    }
    return all == 0xFFFF && c[8] != u'-' && c[25] != u'-';
#else
    const auto point = [](char16_t ch) { return ch == u',' || ch == u'.'; };
    if (c[2] != u':' || c[5] != u':' || !point(c[8]) || c[12] != u' ' || c[13] != u'-' || c[14] != u'-'
        || c[15] != u'>' || c[16] != u' ' || c[19] != u':' || c[22] != u':' || !point(c[25]))
        return false;
    static constexpr int digitAt[] = {0, 1, 3, 4, 6, 7, 9, 10, 11, 17, 18, 20, 21, 23, 24, 26, 27, 28};
    unsigned notDigit = 0;
    for (const int k : digitAt)
        notDigit |= unsigned(c[k] - u'0') > 9u ? 1u : 0u;
    return notDigit == 0;
#endif
}

namespace {

// Characters of a time line's alphabet: digits, ":", ",", ".", " ", "-", ">".
bool isTimeLineCharacter(char16_t c)
{
    return (c >= u'0' && c <= u'9') || c == u':' || c == u',' || c == u'.' || c == u' ' || c == u'-' || c == u'>';
}

// The characters of the line outside a time line's alphabet ("others"),
// eight at a time where the processor has SSE2: a text line is told from a
// time line by their number alone, without the full count.
qsizetype othersIn(QStringView line)
{
    const char16_t *units = line.utf16();
    const qsizetype size = line.size();
    qsizetype others = 0;
    qsizetype k = 0;
#if defined(__SSE2__)
    const __m128i belowZero = _mm_set1_epi16(short(u'0' - 1));
    const __m128i aboveNine = _mm_set1_epi16(short(u'9' + 1));
    const __m128i colon = _mm_set1_epi16(short(u':'));
    const __m128i comma = _mm_set1_epi16(short(u','));
    const __m128i dot = _mm_set1_epi16(short(u'.'));
    const __m128i space = _mm_set1_epi16(short(u' '));
    const __m128i hyphen = _mm_set1_epi16(short(u'-'));
    const __m128i greater = _mm_set1_epi16(short(u'>'));
    for (; size - k >= 8; k += 8) {
        // Units from 0x8000 on compare as negative: never a digit.
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + k));
        __m128i known = _mm_and_si128(_mm_cmpgt_epi16(v, belowZero), _mm_cmplt_epi16(v, aboveNine));
        known = _mm_or_si128(known, _mm_or_si128(_mm_cmpeq_epi16(v, colon), _mm_cmpeq_epi16(v, comma)));
        known = _mm_or_si128(known, _mm_or_si128(_mm_cmpeq_epi16(v, dot), _mm_cmpeq_epi16(v, space)));
        known = _mm_or_si128(known, _mm_or_si128(_mm_cmpeq_epi16(v, hyphen), _mm_cmpeq_epi16(v, greater)));
        others += 8 - setLanes(_mm_movemask_epi8(known));
    }
#endif
    for (; k < size; ++k)
        others += isTimeLineCharacter(units[k]) ? 0 : 1;
    return others;
}

} // namespace

bool IsSubRipTimeLine(QStringView line)
{
    const qsizetype len = line.size();
    if (len < 7)
        return false;
    if (IsExactSubRipTimeLine(line))
        return true;
    // The shape can add at most 75 and the arrow 25, so once more than two
    // thirds of the characters are "others" the score stays below 50
    // whatever follows (by at least 25 / len, far above rounding): an
    // ordinary text line is told by its count of others alone.
    const qsizetype othersLimit = 2 * len / 3;
    if (othersIn(line) > othersLimit)
        return false;
    int d = 0, c = 0, p = 0, s = 0, h = 0, g = 0;
    qsizetype o = 0;
    qsizetype arrow = -1;
    for (qsizetype k = 0; k < len; ++k) {
        switch (line[k].unicode()) {
        case u':':
            ++c;
            break;
        case u',':
        case u'.':
            ++p;
            break;
        case u' ':
            ++s;
            break;
        case u'-':
            ++h;
            if (arrow < 0 && k + 2 < len && line[k + 1] == u'-' && line[k + 2] == u'>')
                arrow = k;
            break;
        case u'>':
            ++g;
            break;
        default:
            if (isDigit(line[k])) {
                ++d;
            } else if (++o > othersLimit) {
                return false;
            }
        }
    }
    const int shape = 29 - std::abs(d - 18) - std::abs(c - 4) - std::abs(p - 2) - std::abs(s - 2)
        - std::abs(h - 2) - std::abs(g - 1);
    const double position = arrow < 0 ? 0.0 : double(arrow + 1);
    const double score = shape * 75.0 / 29.0 - double(o) * 75.0 / double(len)
        + (14.0 - std::abs(position - 14.0)) * 25.0 / 14.0;
    return score >= 50.0;
}

} // namespace tolvane
