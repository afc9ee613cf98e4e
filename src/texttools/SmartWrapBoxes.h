#pragma once

#include "texts/TextKey.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace tolvane {

// The two number boxes of the smart wrap dialog: the characters a line
// (eNumber) and the display zone in percent (eProcent), each at most three
// characters.
constexpr int SmartWrapBoxLength = 3;
constexpr int MinZonePercent = 1;
constexpr int MaxZonePercent = 100;
constexpr int DefaultZonePercent = 99;

enum class SmartWrapBoxKey {
    Pass,      // a digit, Ctrl+C, Backspace, Ctrl+V or Ctrl+X
    Drop,      // every other key
    ExitCheck, // Enter: the check of leaving the box runs, so that a value
               // out of range is never used
};
SmartWrapBoxKey filterSmartWrapBoxKey(char16_t code);

// What leaving a box does: the text it shows afterwards, the value in use,
// and the error to show, if any.
struct SmartWrapBoxCheck {
    QString text;
    int value = 0;
    std::optional<TextKey> error;
};

// Below 20 becomes 20, above 100 becomes 100, each with "The value should
// be between 20 and 100!"; a text that is empty or not all digits becomes
// 40 with "Please input a integer value!".
SmartWrapBoxCheck CheckCharactersBox(QStringView text);

// Digits are clamped to 1..100 without a message; anything else becomes 99
// with "Please input a integer value!".
SmartWrapBoxCheck CheckZoneBox(QStringView text);

} // namespace tolvane
