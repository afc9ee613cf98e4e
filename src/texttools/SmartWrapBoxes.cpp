/*
 * Filters the keys of the two number boxes and checks their text when they are left. Each check
 * tests for digits first, because digitsValue relies on it, then holds the number to the box's
 * limits. The value returned is usable even when an error comes with it.
 */
#include "texttools/SmartWrapBoxes.h"

#include "document/TimeValues.h"
#include "texttools/WrapByCharacters.h"

#include <algorithm>

namespace tolvane {

namespace {

// The value of a text of digits, as large as it needs to be to fall out of
// the range when it is long.
qint64 digitsValue(QStringView digits)
{
    qint64 value = 0;
    for (const QChar c : digits) {
        value = value * 10 + (c.unicode() - u'0');
        // Stopping here keeps a long text from overflowing; the result already lies above both
        // maxima.
        if (value > 1000000)
            return value;
    }
    return value;
}

SmartWrapBoxCheck checked(int value, std::optional<TextKey> error = std::nullopt)
{
    return {QString::number(value), value, error};
}

} // namespace

SmartWrapBoxKey filterSmartWrapBoxKey(char16_t code)
{
    if (code >= u'0' && code <= u'9')
        return SmartWrapBoxKey::Pass;
    switch (code) {
    case 3:  // Ctrl+C
    case 8:  // Backspace
    case 22: // Ctrl+V
    case 24: // Ctrl+X
        return SmartWrapBoxKey::Pass;
    case 13: // Enter
        return SmartWrapBoxKey::ExitCheck;
    default:
        return SmartWrapBoxKey::Drop;
    }
}

SmartWrapBoxCheck CheckCharactersBox(QStringView text)
{
    if (!IsDigitsOnly(text))
        return checked(DefaultWrapCharacters, TextKey::InputAnInteger);
    const qint64 value = digitsValue(text);
    if (value < MinWrapCharacters)
        return checked(MinWrapCharacters, TextKey::WrapCharactersOutOfRange);
    if (value > MaxWrapCharacters)
        return checked(MaxWrapCharacters, TextKey::WrapCharactersOutOfRange);
    // The text stays as typed: "040" is still shown as "040", with the value 40.
    return {text.toString(), int(value), std::nullopt};
}

SmartWrapBoxCheck CheckZoneBox(QStringView text)
{
    if (!IsDigitsOnly(text))
        return checked(DefaultZonePercent, TextKey::InputAnInteger);
    // Clamped before narrowing to int, and the text is rewritten from the number: "0" becomes "1",
    // "007" becomes "7".
    return checked(int(std::clamp<qint64>(digitsValue(text), MinZonePercent, MaxZonePercent)));
}

} // namespace tolvane
