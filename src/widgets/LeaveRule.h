#pragma once

#include <functional>

class QWidget;

namespace tolvane {

// Which control a press may have taken the focus to when a lost release is
// completed: any button, or only the hover-aware ones (the main window's
// panels, whose radio buttons keep their own press).
enum class LostClick { AnyButton, HoverControls };

// The leave rule of a value box: it runs when the focus moves from the box
// to another control of its window (Tab, a click, a shortcut), not when a
// message box, a popup or another window takes it. When the rule showed a
// message while the mouse was pressing a button, that press's release went
// to the message: the click completes then, with the value the rule put
// back (see completeClickIfReleaseWasLost). Lives as long as the box.
void whenLeft(QWidget *box, std::function<void()> rule, LostClick completes = LostClick::AnyButton);

} // namespace tolvane
