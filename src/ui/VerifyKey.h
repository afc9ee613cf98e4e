#pragma once

#include <QKeySequence>

class QKeyEvent;

namespace tolvane {

// The one key that runs the verification cycle from the editor and from the
// verify button; the status bar names it in the user's language.
QKeySequence verifyKey();
bool isVerifyKey(const QKeyEvent &event);

} // namespace tolvane
