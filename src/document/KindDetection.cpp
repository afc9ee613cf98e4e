#include "document/KindDetection.h"

#include "document/CharacterClasses.h"
#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "texts/InterfaceTexts.h"

#include <cstdlib>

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

// Characters of the line that are not text characters. Printable ASCII is
// decided here without the code-page lookup, which nearly every character
// of a subtitle would otherwise take.
qsizetype nonTextCount(QStringView line)
{
    qsizetype count = 0;
    for (QChar ch : line) {
        const char16_t u = ch.unicode();
        if (u >= 0x20 && u < 0x7F)
            count += (u == u'+' || u == u'=') ? 1 : 0;
        else
            count += isTextCharacter(ch) ? 0 : 1;
    }
    return count;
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
        if (line.startsWith(u"Dialogue: Marked="))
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
    const auto point = [](char16_t ch) { return ch == u',' || ch == u'.'; };
    if (c[2] != u':' || c[5] != u':' || !point(c[8]) || c[12] != u' ' || c[13] != u'-' || c[14] != u'-'
        || c[15] != u'>' || c[16] != u' ' || c[19] != u':' || c[22] != u':' || !point(c[25]))
        return false;
    static constexpr int digitAt[] = {0, 1, 3, 4, 6, 7, 9, 10, 11, 17, 18, 20, 21, 23, 24, 26, 27, 28};
    bool digits = true;
    for (const int k : digitAt)
        digits = digits && unsigned(c[k] - u'0') <= 9u;
    return digits;
}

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
    // ordinary text line is given up part-way.
    const qsizetype othersLimit = 2 * len / 3;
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
