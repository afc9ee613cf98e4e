/*
 * Fills the main window's menu bar and its button bar from one set of commands. createMenus makes
 * an action for each menu command and registers it with CommandStates; createToolBar then asks the
 * same object for those actions and hangs its buttons on them. The menus therefore have to be
 * created first. The widgets and actions are stored in the window's public members, and captions
 * start out empty except for the language menu and its English item.
 */
#include "ui/CommandBars.h"

#include "ui/CommandStates.h"
#include "ui/MainForm.h"
#include "widgets/HoverControls.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

namespace tolvane {

void createMenus(TMainForm &window, CommandStates &commands)
{
    // Save and Reload enable their buttons and menu items by different
    // rules after loaded texts; they keep a button action of their own.
    const auto item = [&](QMenu *menu, Command command, const char *name, const QKeySequence &shortcut,
                          bool splitButton = false) {
        QAction *action = menu->addAction(QString());
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        commands.add(command, action, splitButton, &window);
        return action;
    };
    window.FileMenu = window.menuBar()->addMenu(QString());
    window.FileMenu->setObjectName(QStringLiteral("FileMenu"));
    window.OpenFileMenu
        = item(window.FileMenu, Command::Open, "OpenFileMenu", QKeySequence(Qt::CTRL | Qt::Key_O));
    window.SaveFileMenu
        = item(window.FileMenu, Command::Save, "SaveFileMenu", QKeySequence(Qt::CTRL | Qt::Key_S), true);
    window.SaveFileAsMenu = item(window.FileMenu, Command::SaveAs, "SaveFileAsMenu",
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    window.ReloadFileMenu
        = item(window.FileMenu, Command::Reload, "ReloadFileMenu", QKeySequence(Qt::CTRL | Qt::Key_R), true);
    window.ReopenEncodingFileMenu = item(window.FileMenu, Command::ReopenWithEncoding, "ReopenEncodingFileMenu", {});
    window.CloseFileMenu
        = item(window.FileMenu, Command::CloseFile, "CloseFileMenu", QKeySequence(Qt::CTRL | Qt::Key_I));
    window.FileMenu->addSeparator();
    window.ExitProgramMenu
        = item(window.FileMenu, Command::Exit, "ExitProgramMenu", QKeySequence(Qt::ALT | Qt::Key_X));

    window.EditMenu = window.menuBar()->addMenu(QString());
    window.EditMenu->setObjectName(QStringLiteral("EditMenu"));
    window.LoadSaveTextMenu = item(window.EditMenu, Command::LoadSaveText, "LoadSaveTextMenu",
                                   QKeySequence(Qt::CTRL | Qt::Key_U));
    window.SearchMenu
        = item(window.EditMenu, Command::Search, "SearchMenu", QKeySequence(Qt::CTRL | Qt::Key_F));
    window.SearchAgainMenu
        = item(window.EditMenu, Command::SearchAgain, "SearchAgainMenu", QKeySequence(Qt::Key_F3));
    // Search again starts out disabled. The call has to follow item(), which registers the action
    // with the command states.
    commands.setEnabled(Command::SearchAgain, false);
    window.GoToLineMenu
        = item(window.EditMenu, Command::GoToLine, "GoToLineMenu", QKeySequence(Qt::CTRL | Qt::Key_L));
    window.GoToTimeMenu
        = item(window.EditMenu, Command::GoToTime, "GoToTimeMenu", QKeySequence(Qt::CTRL | Qt::Key_T));
    window.GoToFrameMenu
        = item(window.EditMenu, Command::GoToFrame, "GoToFrameMenu", QKeySequence(Qt::CTRL | Qt::Key_M));
    window.VideoPreviewMenu = item(window.EditMenu, Command::VideoPreview, "VideoPreviewMenu",
                                   QKeySequence(Qt::CTRL | Qt::Key_P));
    // Down while the preview shows.
    window.VideoPreviewMenu->setCheckable(true);
    window.OptionsMenu
        = item(window.EditMenu, Command::Options, "OptionsMenu", QKeySequence(Qt::ALT | Qt::Key_S));

    // The language menu keeps its caption in every language.
    window.LanguageMenu = window.menuBar()->addMenu(QStringLiteral("Language"));
    window.LanguageMenu->setObjectName(QStringLiteral("LanguageMenu"));
    // Zero comes last, so slots 1 to 9 get Ctrl+Alt+1 to Ctrl+Alt+9 and slot 10 gets Ctrl+Alt+0.
    static constexpr Qt::Key digits[10] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,
                                           Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_0};
    for (int i = 0; i < 10; ++i) {
        QAction *action = window.LanguageMenu->addAction(QString());
        // Object names count from 1 while LanguageMenus counts from 0: Language1Menu is
        // LanguageMenus[0].
        action->setObjectName(QStringLiteral("Language%1Menu").arg(i + 1));
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | digits[i]));
        action->setCheckable(true);
        action->setVisible(false);
        window.LanguageMenus[size_t(i)] = action;
        // A hidden item's shortcut is off, and its key would type the digit
        // into the focused box: the key of an empty slot does nothing.
        auto *emptySlot = new QShortcut(action->shortcut(), &window);
        // Exactly one of the two holders of the key is active at a time. If both were enabled, Qt
        // would treat the key as ambiguous and the menu item would not be triggered.
        const auto followItem = [emptySlot, action] { emptySlot->setEnabled(!action->isVisible()); };
        // The first call sets the starting state by hand, because visibleChanged is emitted only
        // on later changes and the item was hidden before the connection was made.
        followItem();
        QObject::connect(action, &QAction::visibleChanged, emptySlot, followItem);
    }
    // Without language files only the built-in English set is offered.
    window.LanguageMenus[0]->setText(QStringLiteral("English"));
    // Showing the item after the loop emits visibleChanged, which switches off the placeholder
    // shortcut of slot 1 and leaves Ctrl+Alt+1 to the English item.
    window.LanguageMenus[0]->setVisible(true);
    window.LanguageMenus[0]->setChecked(true);

    window.HelpMenu = window.menuBar()->addMenu(QString());
    window.HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    window.AboutMenu
        = item(window.HelpMenu, Command::About, "AboutMenu", QKeySequence(Qt::CTRL | Qt::Key_F1));
}

// Expects central to have a QVBoxLayout already, since the bar is added to it at the end through
// an unchecked static_cast. Buttons stand in the order in which speedButton is called.
void createToolBar(TMainForm &window, const CommandStates &commands, QWidget *central)
{
    auto *bar = new QHBoxLayout;
    bar->setSpacing(1);
    // Each button shows its command's menu item: the item's action holds the
    // shortcut, the hint and the icon (and the enabled state, unless the
    // command's states keep the button's apart).
    const auto speedButton
        = [&](const char *name, Command command, QStyle::StandardPixmap icon, const QString &text) {
              auto *button = new TMySpeedButton(central);
              button->setObjectName(QLatin1String(name));
              // The picture or short text is put on the menu action, and the action must already
              // exist because it is used without a null check.
              QAction *action = commands.menuAction(command);
              if (text.isEmpty()) {
                  action->setIcon(window.style()->standardIcon(icon));
                  // The action is shared with the menu, so the icon is hidden there and appears
                  // only on the button.
                  action->setIconVisibleInMenu(false);
              } else {
                  // The icon text is what a tool button shows for its default action. Setting it
                  // leaves the menu caption alone, so "L#" stays on the button.
                  action->setIconText(text);
                  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
              }
              // For Save and Reload this is an action separate from the menu item's, so the button
              // can be enabled or disabled by its own rule.
              button->setDefaultAction(commands.buttonAction(command));
              button->setIconSize(QSize(22, 22));
              button->setMinimumSize(30, 30);
              bar->addWidget(button);
              return button;
          };
    window.sbLoadFile = speedButton("sbLoadFile", Command::Open, QStyle::SP_DialogOpenButton, {});
    window.sbSave = speedButton("sbSave", Command::Save, QStyle::SP_DialogSaveButton, {});
    window.sbSaveAs = speedButton("sbSaveAs", Command::SaveAs, QStyle::SP_DriveFDIcon, {});
    window.sbReload = speedButton("sbReload", Command::Reload, QStyle::SP_BrowserReload, {});
    window.sbCloseFile = speedButton("sbCloseFile", Command::CloseFile, QStyle::SP_DialogCloseButton, {});
    bar->addSpacing(8);
    window.sbSearch = speedButton("sbSearch", Command::Search, QStyle::SP_FileDialogContentsView, {});
    // The three text buttons pass SP_CustomBase only to fill the parameter; with a text given, the
    // icon argument is not used.
    window.sbGoToLine
        = speedButton("sbGoToLine", Command::GoToLine, QStyle::SP_CustomBase, QStringLiteral("L#"));
    window.sbGoToTime
        = speedButton("sbGoToTime", Command::GoToTime, QStyle::SP_CustomBase, QStringLiteral("T#"));
    window.sbGoToFrame
        = speedButton("sbGoToFrame", Command::GoToFrame, QStyle::SP_CustomBase, QStringLiteral("F#"));
    bar->addSpacing(8);
    window.sbVideoPreview = speedButton("sbVideoPreview", Command::VideoPreview, QStyle::SP_MediaPlay, {});

    window.tpConnectionRect = new QFrame(central);
    window.tpConnectionRect->setObjectName(QStringLiteral("tpConnectionRect"));
    window.tpConnectionRect->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // This frame is the only item with a stretch factor, so it absorbs the spare width and pushes
    // the Options and About buttons to the far end of the bar.
    bar->addWidget(window.tpConnectionRect, 1);

    window.sbOptions = speedButton("sbOptions", Command::Options, QStyle::SP_FileDialogDetailedView, {});
    window.sbAbout = speedButton("sbAbout", Command::About, QStyle::SP_MessageBoxInformation, {});
    // The bar had no parent until now; adding it hands it over to the layout of central, which is
    // already the parent of the buttons.
    static_cast<QVBoxLayout *>(central->layout())->addLayout(bar);
}

} // namespace tolvane
