#pragma once

#include "ui/CommandDeclaration.h"
#include "widgets/Captions.h"

#include <QList>
#include <QString>

#include <vector>

class QAbstractButton;
class QAction;
class QKeyEvent;
class QBoxLayout;
class QMenu;
class QMenuBar;
class QObject;
class QWidget;

namespace tolvane {

class InterfaceTexts;
class TMyBitBtn;

// The main window's commands, made from their declarations: it builds each
// command's menu item and button, ties them to what the command runs,
// captions them, and is the one owner of their enabled states, which
// refresh() sets from the window's facts (and which the controls that
// follow the same facts share).
//
// A tool button shows a QAction, and takes that action's enabled state
// again whenever any of its properties change. A command whose button and
// menu item follow one rule shares one action between them; one whose rules
// differ gives its button an action of its own that takes the item's look
// and passes its triggers on, so the two states stay apart.
class CommandCatalogue {
public:
    CommandCatalogue(TMainForm &window, std::vector<CommandDeclaration> declarations);
    ~CommandCatalogue();

    // The menus File, Edit and Help on bar, the editor's popup menu and its
    // submenu markLine. A menu that holds items already keeps them after
    // the commands' items. Each menu asks for a refresh as it opens.
    void buildMenus(QMenuBar *bar, QMenu *popup, QMenu *markLine);
    void buildToolBar(QBoxLayout *bar, QWidget *parent, QWidget *freePart);
    void buildPanelButtons(CommandButton place, QBoxLayout *column, QWidget *parent);
    // The button of a command the timing panels place themselves.
    TMyBitBtn *timingButton(const char *name, QWidget *parent);
    // The controls of following, found by name under root.
    void follow(QObject *root, const std::vector<FollowingControl> &following);
    // Watches the controls under root that commands name for their keys
    // (CommandDeclaration::shortcutIn). A filter installed on one of them
    // later sees its keys first.
    void bindKeys(QObject *root);

    void applyTexts(QObject *root, const InterfaceTexts &texts) const;
    void refresh(Facts facts);

    QMenu *menu(CommandMenu which) const;
    QAction *action(const char *menuItem) const;
    QAbstractButton *button(const char *name) const;

private:
    struct Built {
        CommandDeclaration declaration;
        QAction *menuAction = nullptr;
        QAction *buttonAction = nullptr; // the menu item's unless its rules differ
        QAbstractButton *button = nullptr;
    };
    struct Follower {
        QObject *control;
        Facts rule;
    };
    struct BoundKey {
        const QObject *control;
        const Built *command;
    };
    class KeyWatcher;
    void runOf(const Built &built);
    // A key typed into a control a command's key is bound to: true when it
    // is that key (run when the command is enabled).
    bool keyTyped(const QObject *control, const QKeyEvent &key);

    TMainForm &m_window;
    std::vector<Built> m_commands;
    std::vector<Follower> m_followers;
    std::vector<BoundKey> m_keys;
    KeyWatcher *m_keyWatcher = nullptr;
    std::vector<Caption> m_captions;
    QMenu *m_menus[int(CommandMenu::Count)] = {};
};

} // namespace tolvane
