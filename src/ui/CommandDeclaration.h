#pragma once

#include "texts/TextKey.h"
#include "ui/WindowState.h"

#include <QKeySequence>
#include <QStyle>

#include <functional>
#include <optional>
#include <vector>

namespace tolvane {

class TMainForm;

// The menus a command's item may stand in: the bar's, the editor's popup
// menu (which the search dialog's field shares) and its submenu.
enum class CommandMenu { None, File, Edit, Help, EditorPopup, MarkTheLineNumber, Count };
// Where a command's button stands.
// TimingPanels: a button the timing panels place among their boxes.
// SaveAsType: one of the radio buttons of the document's form, of which one
// is checked.
enum class CommandButton { None, ToolBar, Verification, AdditionalCommands, TimingPanels, SaveAsType };

// Everything about one command of the main window: its controls by their
// object names, its texts, its shortcut, where it appears, when each of its
// controls is enabled and what it runs. The catalogue builds the controls
// from it.
struct CommandDeclaration {
    const char *menuItem = nullptr; // the menu or popup item, if it has one
    const char *button = nullptr;   // the tool or panel button, if it has one
    // Of the menu item, or else of the button (none: a fixed sign).
    std::optional<TextKey> caption = {};
    const char16_t *captionSuffix = u"";
    std::optional<TextKey> hint = {};
    const char16_t *hintSuffix = u"";
    CommandMenu menu = CommandMenu::None;
    bool separatorBefore = false;
    // The key: the menu item's shortcut over the whole window, or else
    // typed into one of the controls shortcutIn names (by object name, the
    // command's own button among them), where it runs the command while
    // it is enabled and does nothing else.
    QKeySequence shortcut = {};
    QKeySequence otherShortcut = {}; // a second key that runs it too
    std::vector<const char *> shortcutIn = {};
    CommandButton place = CommandButton::None;
    // A tool button shows the icon, or else its short text; a radio button
    // shows that text in every language.
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
    const char16_t *iconText = nullptr;
    int spaceBefore = 0;        // on the tool bar, before the button
    bool stretchBefore = false; // on the tool bar: the free part of the bar comes first
    bool checkable = false;     // down while what it shows is shown
    // The facts the button and the menu item each need. A command whose
    // two rules differ keeps its button's state apart from its item's.
    Facts buttonRule = 0;
    Facts menuRule = 0;
    std::function<void(TMainForm &)> run;
    // The name of the step of the history the command makes, when its
    // caption is no name for it (a sign, "Do it").
    std::optional<TextKey> step = {};
    // A menu item whose text follows the window's state ("Undo Smart
    // wrap"), asked at every refresh.
    std::function<QString(const TMainForm &)> liveCaption = {};
};

// A control that is no command but is enabled by the same facts.
struct FollowingControl {
    const char *name;
    Facts rule;
};

// The declarations, in the order of their menus and bars.
std::vector<CommandDeclaration> fileAndEditCommands();
// The popup menu's items run on the box it was opened for
// (EditorPopupMenu::component()) and follow the Fact::PopupTargetFacts it
// read of that box as it opened.
std::vector<CommandDeclaration> editorPopupCommands();
std::vector<CommandDeclaration> textToolCommands();
std::vector<CommandDeclaration> timingCommands();
// Every group above, in that order: the window's commands.
std::vector<CommandDeclaration> windowCommands();
std::vector<FollowingControl> followingControls();

} // namespace tolvane
