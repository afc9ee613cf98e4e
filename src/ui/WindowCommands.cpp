// The commands of the main window's menus and tool bar, and the controls
// that follow the same facts.

#include "ui/CheckAllDock.h"
#include "ui/CommandDeclaration.h"
#include "ui/MainForm.h"
#include "ui/TimingPanels.h"
#include "ui/VerifyKey.h"

namespace tolvane {

// Declares the commands as plain data: the lambdas capture nothing and receive the window when
// they run, so the table can be built without one. An entry may have a menu item, a button or
// both, with separate rules because the two can differ. The save entry's menuRule is Unsaved (16)
// and its buttonRule Unsaved | FileOnDisk (16 | 32 = 48). With Unsaved set and FileOnDisk clear,
// WindowState::holds() finds 16 & 48 = 16, not 48, so the button's rule fails while the menu's
// holds; the reload entry has the two the other way round.
std::vector<CommandDeclaration> fileAndEditCommands()
{
    using F = TMainForm;
    // Designated initializers have to follow the order of the struct's members, and a field left
    // out takes its default. The braces form an initializer list whose elements are copied into
    // the vector, so CommandDeclaration has to stay copyable. Key names in hintSuffix are written
    // by hand: changing such a shortcut, verifyKey() included, means changing its suffix too.
    // VideoPreviewMenu has to keep its name and stay checkable, because windowPreviewHost() looks
    // the action up by that name and unchecks it when the preview closes, and setChecked() does
    // nothing on an action that is not checkable.
    return {
        CommandDeclaration{.menuItem = "OpenFileMenu", .button = "sbLoadFile", .caption = TextKey::M2, .hint = TextKey::H1,
         .menu = CommandMenu::File, .shortcut = QKeySequence(Qt::CTRL | Qt::Key_O), .place = CommandButton::ToolBar,
         .icon = QStyle::SP_DialogOpenButton, .buttonRule = Fact::NoDocument, .menuRule = Fact::NoDocument,
         .run = [](F &w) { w.OpenFileMenuClick(); }},
        // A document whose file is gone is saved from its menu item, which
        // asks for nothing more, and reloaded only from the tool bar.
        CommandDeclaration{.menuItem = "SaveFileMenu", .button = "sbSave", .caption = TextKey::M3, .hint = TextKey::H2,
         .menu = CommandMenu::File, .shortcut = QKeySequence(Qt::CTRL | Qt::Key_S), .place = CommandButton::ToolBar,
         .icon = QStyle::SP_DialogSaveButton, .buttonRule = Fact::Unsaved | Fact::FileOnDisk,
         .menuRule = Fact::Unsaved, .run = [](F &w) { w.SaveFileMenuClick(); }},
        CommandDeclaration{.menuItem = "SaveFileAsMenu", .button = "sbSaveAs", .caption = TextKey::M4, .hint = TextKey::H3,
         .menu = CommandMenu::File, .shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         .place = CommandButton::ToolBar, .icon = QStyle::SP_DriveFDIcon, .buttonRule = Fact::Loaded,
         .menuRule = Fact::Loaded, .run = [](F &w) { w.SaveFileAsMenuClick(); }},
        CommandDeclaration{.menuItem = "ReloadFileMenu", .button = "sbReload", .caption = TextKey::M5, .hint = TextKey::H4,
         .menu = CommandMenu::File, .shortcut = QKeySequence(Qt::CTRL | Qt::Key_R), .place = CommandButton::ToolBar,
         .icon = QStyle::SP_BrowserReload, .buttonRule = Fact::Unsaved,
         .menuRule = Fact::Unsaved | Fact::FileOnDisk, .run = [](F &w) { w.ReloadFileMenuClick(); }},
        CommandDeclaration{.menuItem = "ReopenEncodingFileMenu", .caption = TextKey::ReopenWithEncodingMenu, .menu = CommandMenu::File,
         .menuRule = Fact::Loaded, .run = [](F &w) { w.ReopenEncodingFileMenuClick(); }},
        CommandDeclaration{.menuItem = "CloseFileMenu", .button = "sbCloseFile", .caption = TextKey::M6, .hint = TextKey::H5,
         .menu = CommandMenu::File, .shortcut = QKeySequence(Qt::CTRL | Qt::Key_I), .place = CommandButton::ToolBar,
         .icon = QStyle::SP_DialogCloseButton, .buttonRule = Fact::Loaded, .menuRule = Fact::Loaded,
         .run = [](F &w) { w.CloseFileMenuClick(); }},
        CommandDeclaration{.menuItem = "ExitProgramMenu", .caption = TextKey::M7, .menu = CommandMenu::File, .separatorBefore = true,
         .shortcut = QKeySequence(Qt::ALT | Qt::Key_X), .run = [](F &w) { w.ExitProgramMenuClick(); }},

        // One history for typing and commands; the items name the step.
        CommandDeclaration{.menuItem = "UndoMenu", .button = "sbUndo", .caption = TextKey::UndoMenu,
         .hint = TextKey::UndoMenu, .hintSuffix = u" (Ctrl-Z)", .menu = CommandMenu::Edit,
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Z), .place = CommandButton::ToolBar,
         .icon = QStyle::SP_ArrowBack, .spaceBefore = 8, .buttonRule = Fact::UndoAvailable,
         .menuRule = Fact::UndoAvailable, .run = [](F &w) { w.UndoMenuClick(); },
         .liveCaption = [](const F &w) { return w.historyCaption(true); }},
        CommandDeclaration{.menuItem = "RedoMenu", .button = "sbRedo", .caption = TextKey::RedoMenu,
         .hint = TextKey::RedoMenu, .hintSuffix = u" (Ctrl-Y)", .menu = CommandMenu::Edit,
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Y), .otherShortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
         .place = CommandButton::ToolBar, .icon = QStyle::SP_ArrowForward, .buttonRule = Fact::RedoAvailable,
         .menuRule = Fact::RedoAvailable, .run = [](F &w) { w.RedoMenuClick(); },
         .liveCaption = [](const F &w) { return w.historyCaption(false); }},

        // The commands that work on the records wait, as the panels do,
        // until the text is verified again.
        CommandDeclaration{.menuItem = "LoadSaveTextMenu", .caption = TextKey::M13, .menu = CommandMenu::Edit,
         .separatorBefore = true,
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_U), .menuRule = Fact::RecordsCurrent,
         .run = [](F &w) { w.LoadSaveTextMenuClick(); }},
        CommandDeclaration{.menuItem = "CheckAllMenu", .caption = TextKey::CheckAllMenu, .menu = CommandMenu::Edit,
         .shortcut = QKeySequence(Qt::Key_F7), .menuRule = Fact::Loaded,
         .run = [](F &w) { w.checkAllDock().checkAll(); }},
        CommandDeclaration{.menuItem = "SearchMenu", .button = "sbSearch", .caption = TextKey::M11, .hint = TextKey::M11,
         .hintSuffix = u" (Ctrl-F)", .menu = CommandMenu::Edit, .shortcut = QKeySequence(Qt::CTRL | Qt::Key_F),
         .place = CommandButton::ToolBar, .icon = QStyle::SP_FileDialogContentsView, .spaceBefore = 8,
         .run = [](F &w) { w.SearchMenuClick(); }},
        CommandDeclaration{.menuItem = "SearchAgainMenu", .caption = TextKey::M12, .menu = CommandMenu::Edit,
         .shortcut = QKeySequence(Qt::Key_F3), .menuRule = Fact::SearchRepeatable,
         .run = [](F &w) { w.SearchAgainMenuClick(); }},
        CommandDeclaration{.menuItem = "GoToLineMenu", .button = "sbGoToLine", .caption = TextKey::M14, .hint = TextKey::M14,
         .hintSuffix = u" (Ctrl-L)", .menu = CommandMenu::Edit, .shortcut = QKeySequence(Qt::CTRL | Qt::Key_L),
         .place = CommandButton::ToolBar, .iconText = u"L#", .run = [](F &w) { w.GoToLineMenuClick(); }},
        CommandDeclaration{.menuItem = "GoToTimeMenu", .button = "sbGoToTime", .caption = TextKey::M15, .hint = TextKey::M15,
         .hintSuffix = u" (Ctrl-T)", .menu = CommandMenu::Edit, .shortcut = QKeySequence(Qt::CTRL | Qt::Key_T),
         .place = CommandButton::ToolBar, .iconText = u"T#", .run = [](F &w) { w.GoToTimeMenuClick(); }},
        CommandDeclaration{.menuItem = "GoToFrameMenu", .button = "sbGoToFrame", .caption = TextKey::M16, .hint = TextKey::M16,
         .hintSuffix = u" (Ctrl-M)", .menu = CommandMenu::Edit, .shortcut = QKeySequence(Qt::CTRL | Qt::Key_M),
         .place = CommandButton::ToolBar, .iconText = u"F#", .run = [](F &w) { w.GoToFrameMenuClick(); }},
        CommandDeclaration{.menuItem = "VideoPreviewMenu", .button = "sbVideoPreview", .caption = TextKey::M21, .hint = TextKey::M21,
         .hintSuffix = u" (Ctrl-P)", .menu = CommandMenu::Edit, .shortcut = QKeySequence(Qt::CTRL | Qt::Key_P),
         .place = CommandButton::ToolBar, .icon = QStyle::SP_MediaPlay, .spaceBefore = 8, .checkable = true,
         .run = [](F &w) { w.sbVideoPreviewClick(); }},
        CommandDeclaration{.menuItem = "OptionsMenu", .button = "sbOptions", .caption = TextKey::M17, .hint = TextKey::M17,
         .hintSuffix = u" (Alt-S)", .menu = CommandMenu::Edit, .shortcut = QKeySequence(Qt::ALT | Qt::Key_S),
         .place = CommandButton::ToolBar, .icon = QStyle::SP_FileDialogDetailedView, .stretchBefore = true,
         .run = [](F &w) { w.OptionsMenuClick(); }},

        CommandDeclaration{.menuItem = "AboutMenu", .button = "sbAbout", .caption = TextKey::M9, .hint = TextKey::M9,
         .hintSuffix = u" (Ctrl-F1)", .menu = CommandMenu::Help, .shortcut = QKeySequence(Qt::CTRL | Qt::Key_F1),
         .place = CommandButton::ToolBar, .icon = QStyle::SP_MessageBoxInformation,
         .run = [](F &w) { w.AboutMenuClick(); }},

        CommandDeclaration{.button = "btnVerifyWritings", .caption = TextKey::B1, .hint = TextKey::H11, .hintSuffix = u" (Ctrl-Q)",
         .shortcut = verifyKey(), .shortcutIn = {"reManualEditZone", "btnVerifyWritings"},
         .place = CommandButton::Verification, .buttonRule = Fact::RecordsStale,
         .run = [](F &w) { w.btnVerifyWritingsClick(); }},
        // The form the document is saved in; the engine runs the switch, the
        // window shows its outcome on the buttons.
        CommandDeclaration{.button = "rbMicroDVD", .place = CommandButton::SaveAsType, .iconText = u"Micro DVD (sub)",
         .buttonRule = Fact::RecordsCurrent, .run = [](F &w) { w.rbMicroDVDClick(); }, .step = TextKey::FormSwitchStep},
        CommandDeclaration{.button = "rbSubRip", .place = CommandButton::SaveAsType, .iconText = u"SubRip (srt)",
         .buttonRule = Fact::RecordsCurrent, .run = [](F &w) { w.rbSubRipClick(); }, .step = TextKey::FormSwitchStep},
    };
}

// Gathers the four groups in a fixed order, each keeping the order of its own table, so a new
// entry's place in the result follows from its group and its place there. The list is built anew
// at each call and belongs to the caller, who may change it without touching what a later call
// returns.
std::vector<CommandDeclaration> windowCommands()
{
    std::vector<CommandDeclaration> declarations;
    // The braced list holds function pointers, which works only while the four functions have the
    // same signature. group() runs once per pass, and the range-for keeps the vector it returns
    // alive until the inner loop ends. The move relies on that vector being a temporary that is
    // dropped afterwards: were a group to return a reference to a table it keeps, the move would
    // hollow out that table for the next call. A group with no entries simply adds nothing.
    for (auto group : {fileAndEditCommands, editorPopupCommands, textToolCommands, timingCommands})
        for (CommandDeclaration &declaration : group())
            declarations.push_back(std::move(declaration));
    // Entries are neither compared nor merged on the way, so two groups that declare the same name
    // both reach the caller.
    return declarations;
}

// Pairs control names with the facts they need, for controls that follow the document without
// being declared as commands here. That is why SaveAsTypeLabel is listed but rbMicroDVD and
// rbSubRip are not: their declarations carry the same rule as buttonRule. The names are string
// literals, so the compiler does not notice one that no longer matches its control.
std::vector<FollowingControl> followingControls()
{
    // RecordsCurrent (4) also holds with no document, so a rule of this fact alone is met in an
    // empty window. Adding FrameBased (256) gives 260, and both bits must be set: for a verified
    // document timed by times, facts() & 260 is 4, so the frame rate rows fail while the others
    // hold.
    constexpr Facts current = Fact::RecordsCurrent;
    // Until the text is verified again the records are older than what the
    // editor shows: every operation on them waits.
    std::vector<FollowingControl> controls = {
        {"SaveAsTypeLabel", current},
        {"MarkTheLineNumberMenu", current},
        {"rbFrames", current},
        {"rbTime", current},
        {"ManualModificationsLabel", current},
        {"eMultiplyValue", current},
        {"eIncreaseDecreaseValue", current},
        {"cbChooseFrameRate", current},
        {"FrameRateLabel", current},
        {"AutomaticModificationsLabel", current},
        {"Text1Label", current},
        {"Text2Label", current},
        {"Text3Label", current},
        {"Text4Label", current},
        {"Units1Label", current},
        {"Units2Label", current},
        {"eFirstPoint", current},
        {"eSecondPoint", current},
        {"cbEntire", current},
        // A document timed by times has no rate of its own to change.
        {"ChangeFrameRateLabel", current | Fact::FrameBased},
        {"cbChangeFrameRate", current | Fact::FrameBased},
        {"FrameRateUnitsLabel", current | Fact::FrameBased},
    };
    // Each rule above contains RecordsCurrent, so a loaded document that is not verified fails
    // them all at once; a row without it would stay enabled over outdated records.
    return controls;
}

} // namespace tolvane
