#include "texttools/SearchText.h"

#include <QLocale>

#include <vector>

namespace tolvane {

namespace {

// The lower case of the text with every character kept at its offset: a
// character whose lower case has another length (a dotted capital I, for
// one) stays as it is, so that the offsets found are offsets of the text.
QString lowerKeepingOffsets(const QString &text)
{
    const QLocale locale = QLocale::system();
    QString lowered = locale.toLower(text);
    if (lowered.size() == text.size())
        return lowered;
    lowered.clear();
    lowered.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QString original = text.sliced(i, width);
        const QString lower = locale.toLower(original);
        lowered.append(lower.size() == width ? lower : original);
        i += width;
    }
    return lowered;
}

char32_t codePointEndingAt(const QString &text, qsizetype last)
{
    if (text[last].isLowSurrogate() && last > 0 && text[last - 1].isHighSurrogate())
        return QChar::surrogateToUcs4(text[last - 1], text[last]);
    return text[last].unicode();
}

char32_t codePointStartingAt(const QString &text, qsizetype first)
{
    if (text[first].isHighSurrogate() && first + 1 < text.size() && text[first + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[first], text[first + 1]);
    return text[first].unicode();
}

bool joinsWord(char32_t character)
{
    return character == U'-' || isCasedLetter(character);
}

// For each prefix of the pattern, the length of its longest proper prefix
// that is also its suffix: where a partial match goes on after a mismatch.
std::vector<qsizetype> patternBorders(const QString &pattern)
{
    std::vector<qsizetype> border(size_t(pattern.size()), 0);
    qsizetype length = 0;
    for (qsizetype k = 1; k < pattern.size(); ++k) {
        while (length > 0 && pattern[k] != pattern[length])
            length = border[size_t(length - 1)];
        if (pattern[k] == pattern[length])
            ++length;
        border[size_t(k)] = length;
    }
    return border;
}

} // namespace

bool isCasedLetter(char32_t character)
{
    // ASCII decides alike in every locale, and a whole-word search may ask
    // at every position of the text.
    if (character < 0x80)
        return (character | 0x20) >= U'a' && (character | 0x20) <= U'z';
    const QLocale locale = QLocale::system();
    const QString one = QString::fromUcs4(&character, 1);
    return locale.toUpper(one) != locale.toLower(one);
}

QString searchableText(const QString &text, bool caseSensitive)
{
    return caseSensitive ? text : lowerKeepingOffsets(text);
}

int SearchPrepared(const QString &text, const QString &searchable, const QString &pattern, int start,
                   bool wholeWord)
{
    if (start < 1 || searchable.size() - (start - 1) < pattern.size())
        return -1;
    const qsizetype length = pattern.size();
    const auto accepted = [&](qsizetype found) {
        if (!wholeWord)
            return true;
        const qsizetype after = found + length;
        const bool boundedBefore = found == 0 || !joinsWord(codePointEndingAt(text, found - 1));
        const bool boundedAfter = after >= text.size() || !joinsWord(codePointStartingAt(text, after));
        return boundedBefore && boundedAfter;
    };
    if (length == 0) {
        for (qsizetype found = start - 1; found <= searchable.size(); ++found) {
            if (accepted(found))
                return int(found);
        }
        return -1;
    }

    // Knuth-Morris-Pratt: each character of the text is read once however
    // much of the pattern repeats itself, and a match refused as part of a
    // word leads on to the next one without reading back.
    const std::vector<qsizetype> border = patternBorders(pattern);
    const QChar first = pattern[0];
    qsizetype matched = 0;
    for (qsizetype k = start - 1; k < searchable.size(); ++k) {
        if (matched == 0) {
            // The common case: skip straight to the next first character.
            k = searchable.indexOf(first, k, Qt::CaseSensitive);
            if (k < 0)
                return -1;
        }
        while (matched > 0 && searchable[k] != pattern[matched])
            matched = border[size_t(matched - 1)];
        if (searchable[k] == pattern[matched])
            ++matched;
        if (matched == length) {
            const qsizetype found = k + 1 - length;
            if (accepted(found))
                return int(found);
            matched = border[size_t(length - 1)];
        }
    }
    return -1;
}

int SearchText(const QString &text, const QString &pattern, int start, bool caseSensitive, bool wholeWord)
{
    if (start < 1 || text.size() - (start - 1) < pattern.size())
        return -1;
    return SearchPrepared(text, searchableText(text, caseSensitive), searchableText(pattern, caseSensitive), start,
                          wholeWord);
}

} // namespace tolvane
