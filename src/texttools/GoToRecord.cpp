/*
 * Turns what the go-to dialogs take in into subtitle numbers, and holds the rules their fields
 * follow. Typed keys pass the accept functions, time text is filtered on each change, and the
 * check functions run when a field is left. A frame number is converted to milliseconds and then
 * searched for like a time. Nothing here changes the document.
 */
#include "texttools/GoToRecord.h"

#include "document/DocumentStore.h"
#include "document/TimeValues.h"

#include <algorithm>

namespace tolvane {

namespace {

// Boundary i of the list start(1), end(1), start(2), ..., end(N).
qint64 boundary(const DocumentStore &store, int i)
{
    // Records count from 1 and boundaries from 0: i = 3 gives record 2 and, being odd, its end.
    const int record = i / 2 + 1;
    return i % 2 == 0 ? store.RecordStart[record] : store.RecordEnd[record];
}

bool isControlKey(char16_t key)
{
    // Ctrl+C, Backspace, Tab, Ctrl+V, Ctrl+X.
    return key == 3 || key == 8 || key == 9 || key == 22 || key == 24;
}

} // namespace

int recordAtTime(const DocumentStore &store, qint64 ms)
{
    const int last = 2 * store.RecordCount - 1;
    // Stays in force when no pair of neighbouring boundaries encloses ms, as after the last end.
    int b = last;
    if (ms < boundary(store, 0)) {
        b = 0;
    } else {
        for (int i = 0; i < last; ++i) {
            const qint64 here = boundary(store, i);
            const qint64 next = boundary(store, i + 1);
            if (here <= ms && ms <= next) {
                // With an end at 2000 and the next start at 3000, 2500 stays with the earlier
                // subtitle and 2501 goes to the later.
                b = (next == ms || next - ms < ms - here) ? i + 1 : i;
                break;
            }
        }
    }
    return b / 2 + 1;
}

int recordAtFrame(const DocumentStore &store, qint64 frame)
{
    return recordAtTime(store, msFromFrames(frame, store.FrameRate));
}

qint64 lastFrame(const DocumentStore &store)
{
    return framesFromMs(store.RecordEnd[store.RecordCount], store.FrameRate);
}

int digitCount(qint64 value)
{
    return int(QString::number(value).size());
}

std::optional<qint64> checkNumberField(const QString &text, qint64 highest)
{
    if (!IsDigitsOnly(text))
        return std::nullopt;
    // Too many digits for a number is more than any highest value.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        return std::max<qint64>(1, highest);
    // std::clamp needs its upper bound no lower than its lower one, so a highest of 0 still yields
    // 1.
    return std::clamp<qint64>(value, 1, std::max<qint64>(1, highest));
}

QString filterTimeField(const QString &text)
{
    QString kept;
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || c == u':' || c == u',' || c == u'.')
            kept.append(c);
    }
    // Cut after filtering, so dropped characters use up none of the 12 places.
    kept.truncate(12);
    return kept;
}

std::optional<qint64> checkTimeField(const QString &text)
{
    // Must come first, since the checks below index up to text[11].
    if (text.size() != 12)
        return std::nullopt;
    const auto digit = [&](int i, char16_t highest = u'9') {
        return text[i] >= u'0' && text[i].unicode() <= highest;
    };
    // Minutes and seconds stop at 59, while hours may run to 99.
    const bool valid = digit(0) && digit(1) && text[2] == u':' && digit(3, u'5') && digit(4) && text[5] == u':'
                       && digit(6, u'5') && digit(7) && (text[8] == u',' || text[8] == u'.') && digit(9)
                       && digit(10) && digit(11);
    if (!valid)
        return std::nullopt;
    return ParseTimeText(text);
}

bool numberFieldAccepts(char16_t key)
{
    // Ctrl+letter arrives as the letter's place in the alphabet, so Ctrl+C (3) passes and Ctrl+A
    // (1) does not.
    return (key >= u'0' && key <= u'9') || isControlKey(key);
}

bool goToTimeFieldAccepts(char16_t key)
{
    return numberFieldAccepts(key) || key == u':' || key == u'.';
}

} // namespace tolvane
