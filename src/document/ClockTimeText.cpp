/*
 * Reads the fields from left to right with one index that digitsAt moves forward, so where it ends
 * is the length returned; a field that fails gives length 0, whatever was read before it.
 */
#include "document/ClockTimeText.h"

#include "document/CharacterClasses.h"

namespace tolvane {

namespace {

// The value of one to most digits at k, k moved past them; -1 when there
// is none or more follow.
int digitsAt(QStringView text, qsizetype &k, int fewest, int most)
{
    int value = 0;
    int count = 0;
    while (k < text.size() && isDigit(text[k])) {
        if (++count > most)
            return -1;
        value = value * 10 + (text[k].unicode() - u'0');
        ++k;
    }
    return count < fewest ? -1 : value;
}

} // namespace

ClockTime readClockTime(QStringView text)
{
    qsizetype k = 0;
    const bool negative = k < text.size() && text[k] == u'-';
    if (negative)
        ++k;
    const int hours = digitsAt(text, k, 1, 2);
    if (hours < 0 || k >= text.size() || text[k] != u':')
        return {};
    ++k;
    const int minutes = digitsAt(text, k, 2, 2);
    if (minutes < 0 || k >= text.size() || text[k] != u':')
        return {};
    ++k;
    const int seconds = digitsAt(text, k, 2, 2);
    if (seconds < 0)
        return {};
    int fraction = 0;
    // A point with no digit after it is left unread, not refused: "1:02:03." gives length 7.
    if (k + 1 < text.size() && text[k] == u'.' && isDigit(text[k + 1])) {
        ++k;
        const qsizetype from = k;
        fraction = digitsAt(text, k, 1, 3);
        if (fraction < 0)
            return {};
        // Each missing digit multiplies by ten, so leading zeros count: ".5" becomes 500 ms and
        // ".05" becomes 50 ms.
        for (qsizetype d = k - from; d < 3; ++d)
            fraction *= 10;
    }
    const qint64 ms = qint64(hours) * 3600000 + minutes * 60000 + seconds * 1000 + fraction;
    return {negative ? -ms : ms, k};
}

} // namespace tolvane
