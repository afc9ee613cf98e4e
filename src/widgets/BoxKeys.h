#pragma once

#include <QString>

class QKeyEvent;
class QLineEdit;

namespace tolvane {

// The keys that type no text which a value box wants to hear of as control
// characters (Enter 13, Tab 9, Esc 27); the others pass as usual.
struct ControlKeys {
    bool enter = false;
    bool tab = false;
    bool escape = false;
};

// The character a key press types, as the key filters of the value boxes
// see it: Backspace as 8, Ctrl+letter as 1..26, the control keys asked for;
// 0 for a key that types nothing (arrows, Delete, Home, Shift+Tab...).
char16_t typedCharacter(const QKeyEvent *event, ControlKeys keys);

// Puts a check's text into the box, with the caret back where it was.
void showBoxValue(QLineEdit *box, const QString &text);

} // namespace tolvane
