#include "texttools/SearchText.h"

#include <QLocale>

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

} // namespace

bool isCasedLetter(char32_t character)
{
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
    qsizetype from = start - 1;
    while (from + pattern.size() <= searchable.size()) {
        const qsizetype found = searchable.indexOf(pattern, from, Qt::CaseSensitive);
        if (found < 0)
            return -1;
        const qsizetype after = found + pattern.size();
        const bool boundedBefore = found == 0 || !joinsWord(codePointEndingAt(text, found - 1));
        const bool boundedAfter = after >= text.size() || !joinsWord(codePointStartingAt(text, after));
        if (!wholeWord || (boundedBefore && boundedAfter))
            return int(found);
        from = found + 1;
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
