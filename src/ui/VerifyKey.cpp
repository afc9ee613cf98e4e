#include "ui/VerifyKey.h"

#include <QKeyEvent>

namespace tolvane {

QKeySequence verifyKey()
{
    return QKeySequence(Qt::ControlModifier | Qt::Key_Q);
}

bool isVerifyKey(const QKeyEvent &event)
{
    // The keypad and the group switch do not make another key.
    const Qt::KeyboardModifiers modifiers = event.modifiers()
        & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(event.key()))) == verifyKey();
}

} // namespace tolvane
