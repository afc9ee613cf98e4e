// The main window's commands: the catalogue made from their declarations,
// the menus and the tool bar it builds, and the tests' handles on them.

#include "ui/MainForm.h"

#include "ui/CommandCatalogue.h"
#include "ui/EditorPopupMenu.h"
#include "widgets/HoverControls.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tolvane {

// Builds the window's menus and tool bar from one catalogue of command declarations, then copies
// pointers to the resulting actions and buttons into named members. PopupMenu must exist before
// either method runs, since the first hands it to the catalogue and the second fills its members.
// The handles are looked up by name in m_commands, so they can only be taken once the catalogue
// has been made and has built its menus and buttons.
void TMainForm::createCommands(QWidget *central)
{
    m_commands = std::make_unique<CommandCatalogue>(*this, windowCommands());
    m_commands->buildMenus(menuBar(), PopupMenu, PopupMenu->MarkTheLineNumberMenu);
    FileMenu = m_commands->menu(CommandMenu::File);
    // Must follow buildMenus: it asks the catalogue for the Help menu and inserts the Language
    // menu in front of it.
    createLanguageMenu();

    auto *bar = new QHBoxLayout;
    bar->setSpacing(1);
    tpConnectionRect = new QFrame(central);
    tpConnectionRect->setObjectName(QStringLiteral("tpConnectionRect"));
    tpConnectionRect->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_commands->buildToolBar(bar, central, tpConnectionRect);
    // The cast is unchecked, so central must already carry a QVBoxLayout. Adding the bar there
    // gives it its owner; until then it has no parent.
    static_cast<QVBoxLayout *>(central->layout())->addLayout(bar);
}

void TMainForm::takeCommandHandles()
{
    const auto action = [this](const char *name) { return m_commands->action(name); };
    OpenFileMenu = action("OpenFileMenu");
    SaveFileMenu = action("SaveFileMenu");
    SaveFileAsMenu = action("SaveFileAsMenu");
    ReloadFileMenu = action("ReloadFileMenu");
    ReopenEncodingFileMenu = action("ReopenEncodingFileMenu");
    CloseFileMenu = action("CloseFileMenu");
    ExitProgramMenu = action("ExitProgramMenu");
    LoadSaveTextMenu = action("LoadSaveTextMenu");
    SearchMenu = action("SearchMenu");
    SearchAgainMenu = action("SearchAgainMenu");
    GoToLineMenu = action("GoToLineMenu");
    GoToTimeMenu = action("GoToTimeMenu");
    GoToFrameMenu = action("GoToFrameMenu");
    VideoPreviewMenu = action("VideoPreviewMenu");
    OptionsMenu = action("OptionsMenu");
    AboutMenu = action("AboutMenu");
    PopupMenu->CutMenu = action("CutMenu");
    PopupMenu->CopyMenu = action("CopyMenu");
    PopupMenu->PasteMenu = action("PasteMenu");
    PopupMenu->DeleteMenu = action("DeleteMenu");
    PopupMenu->SelectAllMenu = action("SelectAllMenu");
    // The editor's key handler looks up this same action by name and triggers it on Ctrl+Shift+1,
    // so renaming the command means changing both places.
    PopupMenu->ForTheFirstPointMenu = action("ForTheFirstPointMenu");
    PopupMenu->ForTheSecondPointMenu = action("ForTheSecondPointMenu");

    const auto speedButton = [this](const char *name) {
        // A static_cast makes no check at run time: each name passed here must belong to a button
        // really created as a TMySpeedButton.
        return static_cast<TMySpeedButton *>(m_commands->button(name));
    };
    sbLoadFile = speedButton("sbLoadFile");
    sbSave = speedButton("sbSave");
    sbSaveAs = speedButton("sbSaveAs");
    sbReload = speedButton("sbReload");
    sbCloseFile = speedButton("sbCloseFile");
    sbSearch = speedButton("sbSearch");
    sbGoToLine = speedButton("sbGoToLine");
    sbGoToTime = speedButton("sbGoToTime");
    sbGoToFrame = speedButton("sbGoToFrame");
    sbVideoPreview = speedButton("sbVideoPreview");
    sbOptions = speedButton("sbOptions");
    sbAbout = speedButton("sbAbout");

    const auto panelButton = [this](const char *name) { return static_cast<TMyBitBtn *>(m_commands->button(name)); };
    btnVerifyWritings = panelButton("btnVerifyWritings");
    btnDisplayTime = panelButton("btnDisplayTime");
    btnSplitSubtitle = panelButton("btnSplitSubtitle");
    btnSmartWrap = panelButton("btnSmartWrap");
    btnRemoveComments = panelButton("btnRemoveComments");
    // The two form buttons: a click on this one asks for TimingBase::Frames, on rbSubRip for
    // TimingBase::Times.
    rbMicroDVD = static_cast<QRadioButton *>(m_commands->button("rbMicroDVD"));
    rbSubRip = static_cast<QRadioButton *>(m_commands->button("rbSubRip"));
}

} // namespace tolvane
