/*
 * Turns key presses into the character codes that value boxes filter on, and writes a checked text
 * back into a box. A press is matched by key code first, then as Ctrl with a letter, and last by
 * the first UTF-16 unit of its text.
 */
#include "widgets/BoxKeys.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace tolvane {

char16_t typedCharacter(const QKeyEvent *event, ControlKeys keys)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return keys.enter ? 13 : 0;
    case Qt::Key_Tab:
        return keys.tab ? 9 : 0;
    case Qt::Key_Escape:
        return keys.escape ? 27 : 0;
    case Qt::Key_Backtab:
        return 0;
    default:
        break;
    }
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Ctrl must be the only one of the three held: Ctrl+V gives 86 - 65 + 1 = 22, Ctrl+Alt+V gives
    // 0. Shift is not in the mask, so it changes nothing here.
    if (held == Qt::ControlModifier && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return char16_t(event->key() - Qt::Key_A + 1);
    if (held != Qt::NoModifier)
        return 0;
    const QString text = event->text();
    if (text.isEmpty() || text.front().unicode() < 32)
        return 0;
    return text.front().unicode();
}

void showBoxValue(QLineEdit *box, const QString &text)
{
    const int caret = box->cursorPosition();
    box->setText(text);
    // setText moves the caret to the end, which is why its position was read before. A shorter
    // text caps it: caret 5 with 3 characters ends at 3.
    box->setCursorPosition(std::min(caret, int(text.size())));
}

} // namespace tolvane
