#pragma once

class QWidget;

namespace tolvane {

class CommandStates;
class TMainForm;

// The main window's menus: every item with its shortcut, entered in the
// command states (and the language menu, which is no command).
void createMenus(TMainForm &window, CommandStates &commands);
// The tool bar at the top of central: a button for each command that has
// one, showing that command's action.
void createToolBar(TMainForm &window, const CommandStates &commands, QWidget *central);

} // namespace tolvane
