/*
 * Builds the Ctrl+Q sequence, which Qt maps to Command on macOS.
 */
#include "ui/VerifyKey.h"

namespace tolvane {

QKeySequence verifyKey()
{
    return QKeySequence(Qt::ControlModifier | Qt::Key_Q);
}

} // namespace tolvane
