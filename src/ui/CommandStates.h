#pragma once

#include <QList>

class QAction;
class QObject;

namespace tolvane {

// The commands of the main window's menus and tool bar.
enum class Command {
    Open,
    Save,
    SaveAs,
    Reload,
    CloseFile,
    Exit,
    LoadSaveText,
    Search,
    SearchAgain,
    GoToLine,
    GoToTime,
    GoToFrame,
    VideoPreview,
    Options,
    About,
    ReopenWithEncoding,
};

// The one owner of the enabled state of every command: nothing else enables
// or disables a command's menu item or tool button.
//
// A tool button shows a QAction, and takes that action's enabled state
// again whenever any of its properties change (a caption, a hint, a
// shortcut). A command whose button and menu item follow the same rule
// shares one action between them. A command whose rules split them gives
// its button an action of its own that takes the menu item's texts and icon
// and passes its triggers on to it, so the two states stay apart through any
// change of language.
class CommandStates {
public:
    // menu: the action of the menu item (which holds the shortcut). With
    // splitButton the button gets an action of its own, made under parent.
    void add(Command command, QAction *menu, bool splitButton = false, QObject *parent = nullptr);

    // The action of command's menu item, and the one its tool button shows.
    QAction *menuAction(Command command) const;
    QAction *buttonAction(Command command) const;

    // The button and the menu item alike.
    void setEnabled(Command command, bool enabled);
    // Apart; only for a command added with splitButton.
    void setEnabled(Command command, bool button, bool menu);

    bool buttonEnabled(Command command) const;
    bool menuEnabled(Command command) const;

private:
    struct Row {
        Command command;
        QAction *menu;
        QAction *button; // the menu item's action unless split
    };
    const Row &row(Command command) const;

    QList<Row> m_rows;
};

} // namespace tolvane
