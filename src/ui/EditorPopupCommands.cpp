// The commands of the editor's popup menu: Undo and Redo of the editor's
// history, the clipboard commands, which act on whichever box opened the
// menu, and the marks for the two-point
// transform in its submenu, offered in the editor only.

#include "ui/CommandDeclaration.h"
#include "ui/EditorPopupMenu.h"
#include "ui/MainForm.h"
#include "ui/TimingPanels.h"

namespace tolvane {

std::vector<CommandDeclaration> editorPopupCommands()
{
    using F = TMainForm;
    using P = EditorPopupMenu;
    const auto onPopup = [](void (P::*command)()) {
        return [command](F &w) { (w.PopupMenu->*command)(); };
    };
    constexpr Facts inUse = Fact::PopupTargetInUse;
    constexpr Facts editor = Fact::PopupTargetEditor;
    return {
        CommandDeclaration{.menuItem = "UndoPopupMenu", .caption = TextKey::UndoMenu, .menu = CommandMenu::EditorPopup,
         .menuRule = editor | Fact::UndoAvailable, .run = [](F &w) { w.UndoMenuClick(); },
         .liveCaption = [](const F &w) { return w.historyCaption(true); }},
        CommandDeclaration{.menuItem = "RedoPopupMenu", .caption = TextKey::RedoMenu, .menu = CommandMenu::EditorPopup,
         .menuRule = editor | Fact::RedoAvailable, .run = [](F &w) { w.RedoMenuClick(); },
         .liveCaption = [](const F &w) { return w.historyCaption(false); }},
        CommandDeclaration{.menuItem = "CutMenu", .caption = TextKey::P1, .menu = CommandMenu::EditorPopup,
         .separatorBefore = true, .menuRule = inUse | Fact::PopupTargetSelection, .run = onPopup(&P::CutMenuClick)},
        CommandDeclaration{.menuItem = "CopyMenu", .caption = TextKey::P2, .menu = CommandMenu::EditorPopup,
         .menuRule = inUse | Fact::PopupTargetSelection, .run = onPopup(&P::CopyMenuClick)},
        CommandDeclaration{.menuItem = "PasteMenu", .caption = TextKey::P3, .menu = CommandMenu::EditorPopup,
         .menuRule = inUse | Fact::ClipboardText, .run = onPopup(&P::PasteMenuClick)},
        CommandDeclaration{.menuItem = "DeleteMenu", .caption = TextKey::P4, .menu = CommandMenu::EditorPopup,
         .menuRule = inUse | Fact::PopupTargetSelection, .run = onPopup(&P::DeleteMenuClick)},
        CommandDeclaration{.menuItem = "SelectAllMenu", .caption = TextKey::P5, .menu = CommandMenu::EditorPopup,
         .menuRule = inUse | Fact::PopupTargetText, .run = onPopup(&P::SelectAllMenuClick)},

        // The marks for the two-point transform (the editor's keys
        // Ctrl-Shift-1 and -2 trigger them too).
        CommandDeclaration{.menuItem = "ForTheFirstPointMenu", .caption = TextKey::P7, .menu = CommandMenu::MarkTheLineNumber,
         .menuRule = Fact::RecordsCurrent, .run = [](F &w) { w.timingPanels()->ForTheFirstPointMenuClick(); }},
        CommandDeclaration{.menuItem = "ForTheSecondPointMenu", .caption = TextKey::P8, .menu = CommandMenu::MarkTheLineNumber,
         .menuRule = Fact::RecordsCurrent, .run = [](F &w) { w.timingPanels()->ForTheSecondPointMenuClick(); }},
    };
}

} // namespace tolvane
