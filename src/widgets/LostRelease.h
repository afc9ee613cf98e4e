#pragma once

class QWidget;

namespace tolvane {

// A press on a button moved the focus out of a value box whose leave check
// showed a message, and the user let go of the mouse while the message was
// up: the press still reaches the button, its release never will. Call it
// right after the check with the control the press gave the focus to; when
// the mouse button is no longer held, the click the user made completes on
// that press (with the value the check put back) and the button is never
// left down. Only the press being delivered now is meant.
void completeClickIfReleaseWasLost(QWidget *pressed);

} // namespace tolvane
