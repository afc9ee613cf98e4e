#pragma once

#include <QKeySequence>

namespace tolvane {

// The one key that runs the verification cycle: the verify command's
// declared key, which the catalogue binds to the editor and to the verify
// button; the status bar names it in the user's language.
QKeySequence verifyKey();

} // namespace tolvane
