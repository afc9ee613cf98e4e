/*
 * Holds the rules of the factor and amount boxes, from single keys to values in the store.
 * filterBoxKey judges a key before it reaches the box, cleanBoxText tidies the whole text, and the
 * TextChanged functions turn the cleaned text into Multiplier or ShiftValue. Those values may be
 * provisional: -1 stands for an empty box, and an amount past the limit is left for the range
 * check to refuse.
 */
#include "timing/ValueBoxes.h"

#include "document/CharacterClasses.h"
#include "document/DocumentStore.h"
#include "document/TimeValues.h"
#include "timing/MultiplyShift.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

BoxKeyAction filterBoxKey(char16_t code, QStringView punctuation, qsizetype length, bool hasSelection,
                          qsizetype digitLimit)
{
    switch (code) {
    case BoxKeyCode::Enter:
        return BoxKeyAction::ExitCheck;
    case BoxKeyCode::Escape:
        return BoxKeyAction::Restore;
    case BoxKeyCode::Copy:
    case BoxKeyCode::Backspace:
    case BoxKeyCode::Tab:
    case BoxKeyCode::Paste:
    case BoxKeyCode::Cut:
        return BoxKeyAction::Pass;
    default:
        break;
    }
    const QChar ch(code);
    if (isDigit(ch)) {
        // With a limit of 8 and 8 characters present, another digit is dropped unless a selection
        // is there for it to replace. Punctuation is not held to this limit.
        if (digitLimit > 0 && length >= digitLimit && !hasSelection)
            return BoxKeyAction::Drop;
        return BoxKeyAction::Pass;
    }
    return punctuation.contains(ch) ? BoxKeyAction::Pass : BoxKeyAction::Drop;
}

CleanedText cleanBoxText(QStringView text, QStringView punctuation, qsizetype limit)
{
    CleanedText result;
    result.text.reserve(text.size());
    for (const QChar ch : text) {
        if (isDigit(ch) || punctuation.contains(ch))
            result.text.append(ch);
        else
            result.removed = true;
    }
    // The limit applies to what is left after filtering: "12a345" with limit 4 becomes "12345",
    // then "1234", and both flags are set.
    if (limit > 0 && result.text.size() > limit) {
        result.text.truncate(limit);
        result.cut = true;
    }
    return result;
}

QString decimalText(double value, QChar separator)
{
    // Fifteen digits hide binary rounding noise: 0.1 + 0.2 gives "0.3".
    QString text = QString::number(value, 'g', 15);
    if (separator != u'.')
        text.replace(u'.', separator);
    return text;
}

void MultiplierTextChanged(DocumentStore &store, QStringView cleanedText)
{
    store.Multiplier = cleanedText.isEmpty() ? -1.0 : ParseDecimal(cleanedText, store.LastMultiplier);
}

int MaxDigits(const DocumentStore &store)
{
    if (store.ValueUnits != ValueUnit::Frames)
        return 8;
    const qint64 frameMs = roundHalfEven(1000.0L / store.FrameRate);
    // The digits of one frame's length are taken off 8. At 25 frames per second a frame lasts 40
    // ms, two digits, which leaves 6. FrameRate must not be zero.
    return 8 - int(QString::number(frameMs).size());
}

void ShiftValueTextChanged(DocumentStore &store, QStringView cleanedText)
{
    if (cleanedText.isEmpty()) {
        store.ShiftValue = -1;
        return;
    }
    const double typed = ParseDecimal(cleanedText, 0.0);
    const qint64 ms = store.ValueUnits == ValueUnit::Frames
                          ? roundHalfEven(static_cast<long double>(typed) * 1000.0L / store.FrameRate)
                          : roundHalfEven(typed);
    // MaxDigits keeps typed amounts near the limit; anything above it is
    // refused by the range check all the same.
    store.ShiftValue = qint32(std::clamp<qint64>(ms, 0, MaxShiftValue + 1));
}

QString shiftValueText(const DocumentStore &store)
{
    // An emptied box stays empty until it is left.
    if (store.ShiftValue < 0)
        return QString();
    return QString::number(boxValueFromMs(store, store.ShiftValue));
}

} // namespace tolvane
