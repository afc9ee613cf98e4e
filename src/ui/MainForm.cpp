#include "ui/MainForm.h"

#include "commands/AutoSave.h"
#include "commands/FileCommands.h"
#include "commands/FolderEntry.h"
#include "commands/OpenFile.h"
#include "commands/VerificationCycle.h"
#include "document/DocumentStore.h"
#include "document/FileNames.h"
#include "document/FormSwitch.h"
#include "document/LineLocation.h"
#include "document/NoSubtitleNotice.h"
#include "document/RecordWriter.h"
#include "document/StoreScopes.h"
#include "document/TimeValues.h"
#include "layout/TextLayoutMeasurer.h"
#include "options/ConfigFile.h"
#include "options/PlayerFontSetting.h"
#include "preview/VideoPreview.h"
#include "texts/InterfaceTexts.h"
#include "texttools/SearchForm.h"
#include "texttools/SmartWrapForm.h"
#include "timing/ValueBoxes.h"
#include "ui/Captions.h"
#include "ui/EditorPopupMenu.h"
#include "ui/HoverControls.h"
#include "ui/MessageBoxDialogs.h"
#include "ui/PanelControls.h"
#include "ui/PlayerFontDialog.h"
#include "ui/SystemFileDialogs.h"
#include "ui/TextFileDialogs.h"
#include "ui/TimingPanels.h"
#include "ui/WidgetEditorZone.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace tolvane {

namespace {

constexpr int TimerPeriodMs = 20;

using P = CaptionPart;

// Every caption and hint of the window with the key of its text. The tool
// buttons take their hints from the actions they share with the menus.
constexpr Caption MainFormCaptions[] = {
    {"btnVerifyWritings", TextKey::B1},
    {"btnTransform", TextKey::B2},
    {"btnChangeFrameRate", TextKey::B3, P::Text, u"  "},
    {"btnLoadFromVideoFile", TextKey::B4},
    {"btnDisplayTime", TextKey::B10},
    {"btnSplitSubtitle", TextKey::B11},
    {"btnSmartWrap", TextKey::B12},
    {"btnRemoveComments", TextKey::B13},
    {"cbEntire", TextKey::C11},
    {"ManualModificationsLabel", TextKey::L1},
    {"SaveAsTypeLabel", TextKey::L2},
    {"AutomaticModificationsLabel", TextKey::L3},
    {"Text1Label", TextKey::L4},
    {"Text2Label", TextKey::L4},
    {"Text3Label", TextKey::L5},
    {"Text4Label", TextKey::L6},
    {"ChangeFrameRateLabel", TextKey::L7},
    {"FrameRateLabel", TextKey::L8, P::Text, u":"},
    {"rbFrames", TextKey::R1},
    {"rbTime", TextKey::R2},

    {"CutMenu", TextKey::P1},
    {"CopyMenu", TextKey::P2},
    {"PasteMenu", TextKey::P3},
    {"DeleteMenu", TextKey::P4},
    {"SelectAllMenu", TextKey::P5},
    {"MarkTheLineNumberMenu", TextKey::P6},
    {"ForTheFirstPointMenu", TextKey::P7},
    {"ForTheSecondPointMenu", TextKey::P8},

    {"FileMenu", TextKey::M1},
    {"OpenFileMenu", TextKey::M2},
    {"SaveFileMenu", TextKey::M3},
    {"SaveFileAsMenu", TextKey::M4},
    {"ReloadFileMenu", TextKey::M5},
    {"CloseFileMenu", TextKey::M6},
    {"ExitProgramMenu", TextKey::M7},
    {"HelpMenu", TextKey::M8},
    {"AboutMenu", TextKey::M9},
    {"EditMenu", TextKey::M10},
    {"SearchMenu", TextKey::M11},
    {"SearchAgainMenu", TextKey::M12},
    {"LoadSaveTextMenu", TextKey::M13},
    {"GoToLineMenu", TextKey::M14},
    {"GoToTimeMenu", TextKey::M15},
    {"GoToFrameMenu", TextKey::M16},
    {"OptionsMenu", TextKey::M17},
    {"VideoPreviewMenu", TextKey::M21},

    {"OpenFileMenu", TextKey::H1, P::ToolTip},
    {"SaveFileMenu", TextKey::H2, P::ToolTip},
    {"SaveFileAsMenu", TextKey::H3, P::ToolTip},
    {"ReloadFileMenu", TextKey::H4, P::ToolTip},
    {"CloseFileMenu", TextKey::H5, P::ToolTip},
    {"btnMultiply", TextKey::H7, P::ToolTip},
    {"btnIncrease", TextKey::H8, P::ToolTip},
    {"btnDecrease", TextKey::H9, P::ToolTip},
    {"cbChooseFrameRate", TextKey::H10, P::ToolTip},
    {"btnVerifyWritings", TextKey::H11, P::ToolTip, u" (Ctrl-Q)"},
    {"btnLoadFromVideoFile", TextKey::H12, P::ToolTip},
    {"btnDisplayTime", TextKey::H13, P::ToolTip},
    {"btnChangeFrameRate", TextKey::H14, P::ToolTip},
    {"SearchMenu", TextKey::M11, P::ToolTip, u" (Ctrl-F)"},
    {"GoToLineMenu", TextKey::M14, P::ToolTip, u" (Ctrl-L)"},
    {"GoToTimeMenu", TextKey::M15, P::ToolTip, u" (Ctrl-T)"},
    {"GoToFrameMenu", TextKey::M16, P::ToolTip, u" (Ctrl-M)"},
    {"OptionsMenu", TextKey::M17, P::ToolTip, u" (Alt-S)"},
    {"AboutMenu", TextKey::M9, P::ToolTip, u" (Ctrl-F1)"},
    {"VideoPreviewMenu", TextKey::M21, P::ToolTip, u" (Ctrl-P)"},
};

// The seam the caller gave, or else one of the window's own.
template <typename Seam, typename Default, typename... Args>
Seam *givenOrOwn(Seam *given, std::unique_ptr<Seam> &own, Args &&...args)
{
    if (given)
        return given;
    own = std::make_unique<Default>(std::forward<Args>(args)...);
    return own.get();
}

} // namespace

TMainForm::TMainForm(DocumentStore &store, AppSettings &appSettings, InterfaceTexts &texts,
                     MainFormServices services, QWidget *parent)
    : QMainWindow(parent)
    , m_store(store)
    , m_appSettings(appSettings)
    , m_texts(texts)
    , m_clock(std::move(services.clock))
{
    setObjectName(QStringLiteral("MainForm"));
    m_dialogs = givenOrOwn<Dialogs, MessageBoxDialogs>(services.dialogs, m_ownDialogs, m_store, m_texts, this);
    m_files = givenOrOwn<MainFormFileDialogs, SystemFileDialogs>(services.files, m_ownFiles, this, m_texts);
    m_textFiles = givenOrOwn<TextFileDialogs, SystemTextFileDialogs>(services.textFiles, m_ownTextFiles, this);
    m_playerFontDialog = givenOrOwn<PlayerFontDialog, SystemPlayerFontDialog>(services.playerFontDialog,
                                                                                m_ownPlayerFontDialog);
    m_preview = std::make_unique<NoVideoPreview>();

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainPanel"));
    setCentralWidget(central);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 2, 6, 7);
    layout->setSpacing(4);

    createMenus();
    createToolBar(central);
    createEditor();
    m_editor = new WidgetEditorZone(reManualEditZone, this);
    m_engine = std::make_unique<Engine>(Engine{m_store, m_settings, m_texts, *m_dialogs, *m_editor});
    m_timing = new TimingPanels(*m_engine, TimingPanelsHost{[this] { return now(); }, [this] { GetLocNr(); }},
                                central);
    createBottomPanels(central);
    PopupMenu = new EditorPopupMenu(m_store, reManualEditZone, this);
    m_settings.OfferAutoSavedCopy = true;

    defineForms();
    connectCommands();
    applyTexts();
    applySettings();
    resetControls();
    setCaption();
    m_store.LastNoSubtitleNotice = now();

    m_timer = new QTimer(this);
    m_timer->setInterval(TimerPeriodMs);
    connect(m_timer, &QTimer::timeout, this, [this] { WMTimer(now()); });

    fitWindowSize();
}

TMainForm::~TMainForm() = default;

QDateTime TMainForm::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

// ---------------------------------------------------------------- creation

void TMainForm::createToolBar(QWidget *central)
{
    auto *bar = new QHBoxLayout;
    bar->setSpacing(1);
    // Each button shows its command's menu item: the item's action holds the
    // shortcut, the hint and the icon (and the enabled state, unless the
    // command's states keep the button's apart).
    const auto speedButton = [&](const char *name, Command command, QStyle::StandardPixmap icon,
                                 const QString &text) {
        auto *button = new TMySpeedButton(central);
        button->setObjectName(QLatin1String(name));
        QAction *action = m_commands.menuAction(command);
        if (text.isEmpty()) {
            action->setIcon(style()->standardIcon(icon));
            action->setIconVisibleInMenu(false);
        } else {
            action->setIconText(text);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
        button->setDefaultAction(m_commands.buttonAction(command));
        button->setIconSize(QSize(22, 22));
        button->setMinimumSize(30, 30);
        bar->addWidget(button);
        return button;
    };
    sbLoadFile = speedButton("sbLoadFile", Command::Open, QStyle::SP_DialogOpenButton, {});
    sbSave = speedButton("sbSave", Command::Save, QStyle::SP_DialogSaveButton, {});
    sbSaveAs = speedButton("sbSaveAs", Command::SaveAs, QStyle::SP_DriveFDIcon, {});
    sbReload = speedButton("sbReload", Command::Reload, QStyle::SP_BrowserReload, {});
    sbCloseFile = speedButton("sbCloseFile", Command::CloseFile, QStyle::SP_DialogCloseButton, {});
    bar->addSpacing(8);
    sbSearch = speedButton("sbSearch", Command::Search, QStyle::SP_FileDialogContentsView, {});
    sbGoToLine = speedButton("sbGoToLine", Command::GoToLine, QStyle::SP_CustomBase, QStringLiteral("L#"));
    sbGoToTime = speedButton("sbGoToTime", Command::GoToTime, QStyle::SP_CustomBase, QStringLiteral("T#"));
    sbGoToFrame = speedButton("sbGoToFrame", Command::GoToFrame, QStyle::SP_CustomBase, QStringLiteral("F#"));
    bar->addSpacing(8);
    sbVideoPreview = speedButton("sbVideoPreview", Command::VideoPreview, QStyle::SP_MediaPlay, {});

    tpConnectionRect = new QFrame(central);
    tpConnectionRect->setObjectName(QStringLiteral("tpConnectionRect"));
    tpConnectionRect->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(tpConnectionRect, 1);

    sbOptions = speedButton("sbOptions", Command::Options, QStyle::SP_FileDialogDetailedView, {});
    sbAbout = speedButton("sbAbout", Command::About, QStyle::SP_MessageBoxInformation, {});
    static_cast<QVBoxLayout *>(central->layout())->addLayout(bar);
}

void TMainForm::createEditor()
{
    reManualEditZone = new TMyRichEdit(centralWidget());
    reManualEditZone->setObjectName(QStringLiteral("reManualEditZone"));
    reManualEditZone->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    reManualEditZone->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    reManualEditZone->setTabChangesFocus(false);
    reManualEditZone->setMaxLength(TMyRichEdit::DefaultMaxLength);
    reManualEditZone->setReadOnly(true);
    reManualEditZone->setContextMenuPolicy(Qt::CustomContextMenu);
    reManualEditZone->setMinimumHeight(120);
    static_cast<QVBoxLayout *>(centralWidget()->layout())->addWidget(reManualEditZone, 1);
}

void TMainForm::createBottomPanels(QWidget *central)
{
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(6);

    // Manual modifications and the unit of the values.
    auto *left = new QVBoxLayout;
    left->addWidget(m_timing->tpManualModifications);
    left->addWidget(m_timing->tpChooseDisplay);
    left->addStretch(1);
    bottom->addLayout(left);

    // Verification, frame rate in use, form of the document.
    auto *middle = new QVBoxLayout;
    btnVerifyWritings = newButton("btnVerifyWritings", central);
    btnVerifyWritings->setMinimumHeight(44);
    btnVerifyWritings->setEnabled(false);
    middle->addWidget(btnVerifyWritings);
    middle->addWidget(m_timing->tpFrameRate);
    tpSaveAsType = newPanel("tpSaveAsType", central);
    {
        auto *row = new QHBoxLayout(tpSaveAsType);
        row->setContentsMargins(6, 2, 6, 2);
        SaveAsTypeLabel = newLabel("SaveAsTypeLabel", tpSaveAsType);
        rbMicroDVD = new QRadioButton(QStringLiteral("Micro DVD (sub)"), tpSaveAsType);
        rbMicroDVD->setObjectName(QStringLiteral("rbMicroDVD"));
        rbSubRip = new QRadioButton(QStringLiteral("SubRip (srt)"), tpSaveAsType);
        rbSubRip->setObjectName(QStringLiteral("rbSubRip"));
        row->addWidget(SaveAsTypeLabel);
        row->addWidget(rbMicroDVD);
        row->addWidget(rbSubRip);
        m_formGroup = new QButtonGroup(this);
        m_formGroup->addButton(rbMicroDVD);
        m_formGroup->addButton(rbSubRip);
        rbMicroDVD->setChecked(true);
    }
    middle->addWidget(tpSaveAsType);
    bottom->addLayout(middle);

    tpAdditionalCommands = newPanel("tpAdditionalCommands", central);
    {
        auto *grid = new QGridLayout(tpAdditionalCommands);
        grid->setContentsMargins(6, 4, 6, 4);
        btnDisplayTime = newButton("btnDisplayTime", tpAdditionalCommands);
        btnSplitSubtitle = newButton("btnSplitSubtitle", tpAdditionalCommands);
        btnSmartWrap = newButton("btnSmartWrap", tpAdditionalCommands);
        btnRemoveComments = newButton("btnRemoveComments", tpAdditionalCommands);
        grid->addWidget(btnDisplayTime, 0, 0);
        grid->addWidget(btnSplitSubtitle, 1, 0);
        grid->addWidget(btnSmartWrap, 2, 0);
        grid->addWidget(btnRemoveComments, 3, 0);
    }
    bottom->addWidget(tpAdditionalCommands);
    bottom->addWidget(m_timing->tpAutomaticModifications);
    bottom->addStretch(1);
    static_cast<QVBoxLayout *>(central->layout())->addLayout(bottom);

    // The background, the panels and the labels move the window.
    central->installEventFilter(this);
    for (QFrame *panel : central->findChildren<QFrame *>(Qt::FindDirectChildrenOnly))
        panel->installEventFilter(this);
    for (QLabel *label : central->findChildren<QLabel *>())
        label->installEventFilter(this);
}

void TMainForm::createMenus()
{
    // Save and Reload enable their buttons and menu items by different
    // rules after loaded texts; they keep a button action of their own.
    const auto item = [this](QMenu *menu, Command command, const char *name, const QKeySequence &shortcut,
                             bool splitButton = false) {
        QAction *action = menu->addAction(QString());
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        m_commands.add(command, action, splitButton, this);
        return action;
    };
    FileMenu = menuBar()->addMenu(QString());
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    OpenFileMenu = item(FileMenu, Command::Open, "OpenFileMenu", QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveFileMenu = item(FileMenu, Command::Save, "SaveFileMenu", QKeySequence(Qt::CTRL | Qt::Key_S), true);
    SaveFileAsMenu = item(FileMenu, Command::SaveAs, "SaveFileAsMenu", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    ReloadFileMenu = item(FileMenu, Command::Reload, "ReloadFileMenu", QKeySequence(Qt::CTRL | Qt::Key_R), true);
    CloseFileMenu = item(FileMenu, Command::CloseFile, "CloseFileMenu", QKeySequence(Qt::CTRL | Qt::Key_I));
    FileMenu->addSeparator();
    ExitProgramMenu = item(FileMenu, Command::Exit, "ExitProgramMenu", QKeySequence(Qt::ALT | Qt::Key_X));

    EditMenu = menuBar()->addMenu(QString());
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
    LoadSaveTextMenu = item(EditMenu, Command::LoadSaveText, "LoadSaveTextMenu", QKeySequence(Qt::CTRL | Qt::Key_U));
    SearchMenu = item(EditMenu, Command::Search, "SearchMenu", QKeySequence(Qt::CTRL | Qt::Key_F));
    SearchAgainMenu = item(EditMenu, Command::SearchAgain, "SearchAgainMenu", QKeySequence(Qt::Key_F3));
    m_commands.setEnabled(Command::SearchAgain, false);
    GoToLineMenu = item(EditMenu, Command::GoToLine, "GoToLineMenu", QKeySequence(Qt::CTRL | Qt::Key_L));
    GoToTimeMenu = item(EditMenu, Command::GoToTime, "GoToTimeMenu", QKeySequence(Qt::CTRL | Qt::Key_T));
    GoToFrameMenu = item(EditMenu, Command::GoToFrame, "GoToFrameMenu", QKeySequence(Qt::CTRL | Qt::Key_M));
    VideoPreviewMenu = item(EditMenu, Command::VideoPreview, "VideoPreviewMenu", QKeySequence(Qt::CTRL | Qt::Key_P));
    // Down while the preview shows.
    VideoPreviewMenu->setCheckable(true);
    OptionsMenu = item(EditMenu, Command::Options, "OptionsMenu", QKeySequence(Qt::ALT | Qt::Key_S));

    // The language menu keeps its caption in every language.
    LanguageMenu = menuBar()->addMenu(QStringLiteral("Language"));
    LanguageMenu->setObjectName(QStringLiteral("LanguageMenu"));
    static constexpr Qt::Key digits[10] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,
                                           Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_0};
    for (int i = 0; i < 10; ++i) {
        QAction *action = LanguageMenu->addAction(QString());
        action->setObjectName(QStringLiteral("Language%1Menu").arg(i + 1));
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | digits[i]));
        action->setCheckable(true);
        action->setVisible(false);
        LanguageMenus[size_t(i)] = action;
    }
    // Without language files only the built-in English set is offered.
    LanguageMenus[0]->setText(QStringLiteral("English"));
    LanguageMenus[0]->setVisible(true);
    LanguageMenus[0]->setChecked(true);

    HelpMenu = menuBar()->addMenu(QString());
    HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    AboutMenu = item(HelpMenu, Command::About, "AboutMenu", QKeySequence(Qt::CTRL | Qt::Key_F1));
}

void TMainForm::connectCommands()
{
    // Open and the file commands.
    connect(OpenFileMenu, &QAction::triggered, this, &TMainForm::OpenFileMenuClick);
    connect(SaveFileMenu, &QAction::triggered, this, [this] { SaveFileMenuClick(); });
    connect(SaveFileAsMenu, &QAction::triggered, this, [this] { SaveFileAsMenuClick(); });
    connect(ReloadFileMenu, &QAction::triggered, this, &TMainForm::ReloadFileMenuClick);
    connect(CloseFileMenu, &QAction::triggered, this, &TMainForm::CloseFileMenuClick);
    connect(ExitProgramMenu, &QAction::triggered, this, &TMainForm::ExitProgramMenuClick);

    connect(btnVerifyWritings, &QPushButton::clicked, this, &TMainForm::btnVerifyWritingsClick);
    connect(rbSubRip, &QRadioButton::clicked, this, &TMainForm::rbSubRipClick);
    connect(rbMicroDVD, &QRadioButton::clicked, this, &TMainForm::rbMicroDVDClick);
    connect(PopupMenu->ForTheFirstPointMenu, &QAction::triggered, m_timing,
            &TimingPanels::ForTheFirstPointMenuClick);
    connect(PopupMenu->ForTheSecondPointMenu, &QAction::triggered, m_timing,
            &TimingPanels::ForTheSecondPointMenuClick);
    connect(m_timing, &TimingPanels::documentChanged, this, [this] { documentChanged(); });

    // Commands whose operations come with their own dialogs and panels; until
    // then they only refuse to run without a subtitle.
    const auto needsDocument = [this] { placeholderCommand(true); };
    connect(m_timing->btnLoadFromVideoFile, &QPushButton::clicked, this, needsDocument);
    connect(btnSmartWrap, &QPushButton::clicked, this, &TMainForm::btnSmartWrapClick);
    connect(btnDisplayTime, &QPushButton::clicked, this, &TMainForm::btnDisplayTimeClick);
    connect(btnSplitSubtitle, &QPushButton::clicked, this, &TMainForm::btnSplitSubtitleClick);
    connect(btnRemoveComments, &QPushButton::clicked, this, &TMainForm::btnRemoveCommentsClick);
    connect(SearchMenu, &QAction::triggered, this, &TMainForm::SearchMenuClick);
    connect(SearchAgainMenu, &QAction::triggered, this, &TMainForm::SearchAgainMenuClick);
    connect(LoadSaveTextMenu, &QAction::triggered, this, &TMainForm::LoadSaveTextMenuClick);
    connect(GoToLineMenu, &QAction::triggered, this, &TMainForm::GoToLineMenuClick);
    connect(GoToTimeMenu, &QAction::triggered, this, &TMainForm::GoToTimeMenuClick);
    connect(GoToFrameMenu, &QAction::triggered, this, &TMainForm::GoToFrameMenuClick);
    connect(VideoPreviewMenu, &QAction::triggered, this, &TMainForm::sbVideoPreviewClick);
    for (int i = 0; i < 10; ++i)
        connect(LanguageMenus[size_t(i)], &QAction::triggered, this, [this, i] { languageMenuClick(i); });

    // The editor.
    connect(reManualEditZone, &QPlainTextEdit::textChanged, this, &TMainForm::reManualEditZoneChange);
    connect(reManualEditZone, &QPlainTextEdit::cursorPositionChanged, this,
            &TMainForm::reManualEditZoneSelectionChange);
    connect(reManualEditZone, &TMyRichEdit::OnDblClick, this, &TMainForm::reManualEditZoneDblClick);
    connect(reManualEditZone, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        PopupMenu->showFor(reManualEditZone, reManualEditZone->viewport()->mapToGlobal(position));
    });
    reManualEditZone->installEventFilter(this);
    reManualEditZone->viewport()->installEventFilter(this);
    btnVerifyWritings->installEventFilter(this);
}

void TMainForm::defineForms()
{
    m_forms.define<TSearchForm>([this](QWidget *owner) { return new TSearchForm(m_search, m_texts, PopupMenu, owner); });
    // The screen of the window's first wrap adds its resolution to the list.
    m_forms.define<TSmartWrapForm>([this](QWidget *owner) {
        return new TSmartWrapForm(m_texts, *m_dialogs, m_playerFont, *m_playerFontDialog,
                                  TSmartWrapForm::currentScreenSize(this), owner);
    });
}

void TMainForm::fitWindowSize()
{
    // The window is as wide as its panels need and a little higher for every
    // dot per inch above 96; that size is also its smallest.
    const QScreen *screen = QApplication::primaryScreen();
    const double scale = screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
    const QSize hint = sizeHint();
    const int height = std::max(hint.height(), int(std::lround(560 * scale)));
    resize(hint.width(), height);
    setMinimumSize(hint.width(), std::min(height, hint.height()));
    if (screen)
        setMaximumSize(screen->size() * 2);
}

// ---------------------------------------------------------------- texts

void TMainForm::applyTexts()
{
    applyCaptions(this, MainFormCaptions, m_texts);
    m_timing->applyUnitsTexts();
    m_store.ProgramCaption = m_texts.text(TextKey::T1);
    setCaption();
}

void TMainForm::changeTexts(const std::function<void(InterfaceTexts &)> &read)
{
    read(m_texts);
    applyTexts();
    m_forms.applyTexts();
}

QString TMainForm::dialogTitle(TextKey menuKey, QStringView shortcut) const
{
    return titleBefore(m_texts.text(menuKey), shortcut);
}

void TMainForm::setCaption()
{
    QString title = m_store.ProgramCaption;
    if (m_store.DocumentLoaded)
        title += QStringLiteral(" - '") + QFileInfo(m_store.OpenFileName).fileName() + QLatin1Char('\'');
    setWindowTitle(title);
}

// ---------------------------------------------------------------- settings

void TMainForm::applySettings()
{
    fillEngineSettings(m_appSettings, m_settings);
    reManualEditZone->setLineWrapMode(m_appSettings.WordWrap ? QPlainTextEdit::WidgetWidth
                                                             : QPlainTextEdit::NoWrap);
    const FontSetting &fontSetting = m_appSettings.EditorFont;
    QFont font(fontSetting.Name.isEmpty() ? QStringLiteral("Arial") : fontSetting.Name);
    font.setPointSize(std::max(1, fontSetting.Size));
    font.setBold(isBold(fontSetting.Style));
    font.setItalic(isItalic(fontSetting.Style));
    reManualEditZone->setFont(font);
    m_store.TextColour = fontSetting.Colour;
    m_editor->colourAll(quint32(m_store.TextColour));
    // Tabs keep the width of eight blanks of the editor's font.
    reManualEditZone->setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * 8);
    // The player font takes the stored one unless it is that font already:
    // what the file does not keep (underline, strike-out) stays.
    if (fontSettingFrom(m_playerFont) != m_appSettings.PlayerFont)
        m_playerFont = playerFontFrom(m_appSettings.PlayerFont);
}

void TMainForm::SaveConfiguration()
{
    if (m_configFileName.isEmpty())
        return;
    m_appSettings.LastAccessedFolder = QDir::currentPath();
    m_appSettings.Maximized = isMaximized();
    m_appSettings.WordWrap = reManualEditZone->lineWrapMode() != QPlainTextEdit::NoWrap;
    const QFont font = reManualEditZone->font();
    m_appSettings.EditorFont.Name = font.family();
    m_appSettings.EditorFont.Size = font.pointSize();
    m_appSettings.EditorFont.Style = fontStyleCodeFor(font.bold(), font.italic());
    m_appSettings.EditorFont.Colour = m_store.TextColour;
    m_appSettings.PlayerFont = fontSettingFrom(m_playerFont);
    WriteConfigFile(m_configFileName, configValuesFrom(m_appSettings));
}

// ---------------------------------------------------------------- command states

void TMainForm::ChangeComStatus(bool Enable)
{
    m_timing->ChangeComStatus(Enable);
    for (QWidget *control : std::initializer_list<QWidget *>{SaveAsTypeLabel, rbMicroDVD, rbSubRip, btnDisplayTime,
                                                             btnSplitSubtitle, btnSmartWrap, btnRemoveComments})
        control->setEnabled(Enable);
    btnVerifyWritings->setEnabled(!Enable);
    m_timing->btnLoadFromVideoFile->setEnabled(Enable && !videoPreviewShowing());
}

void TMainForm::setSaveReloadEnabled(bool enabled)
{
    m_commands.setEnabled(Command::Save, enabled);
    m_commands.setEnabled(Command::Reload, enabled);
}

void TMainForm::setSaveAsCloseEnabled(bool enabled)
{
    m_commands.setEnabled(Command::SaveAs, enabled);
    m_commands.setEnabled(Command::CloseFile, enabled);
}

void TMainForm::documentChanged(SaveReloadRule rule)
{
    if (m_store.isChanged()) {
        // A document whose file is gone is saved from its menu item, which
        // asks for nothing more, and reloaded only from the tool bar.
        const bool onDisk = rule == SaveReloadRule::Enable || fileExists(m_store.OpenFileName);
        m_commands.setEnabled(Command::Save, onDisk, true);
        m_commands.setEnabled(Command::Reload, true, onDisk);
    }
    setCaption();
}

void TMainForm::syncFormButtons()
{
    // The engine ran the click handlers; the buttons only show the outcome.
    const QSignalBlocker blockMicroDvd(rbMicroDVD);
    const QSignalBlocker blockSubRip(rbSubRip);
    if (m_store.CheckedFormButton == TimingBase::Times)
        rbSubRip->setChecked(true);
    else
        rbMicroDVD->setChecked(true);
}

void TMainForm::resetControls()
{
    ChangeComStatus(true);
    m_commands.setEnabled(Command::Open, true);
    setSaveReloadEnabled(false);
    setSaveAsCloseEnabled(false);
    m_commands.setEnabled(Command::Exit, true);
    m_timing->resetControls();
    {
        const QSignalBlocker block(rbMicroDVD);
        rbMicroDVD->setChecked(true);
    }
}

// ---------------------------------------------------------------- document

void TMainForm::Reinitialization()
{
    {
        const ProgrammaticUpdateScope update(m_store);
        reinitializeDocument(*m_engine);
    }
    reinitializationShare();
}

void TMainForm::reinitializationShare()
{
    setCaption();
    m_commands.setEnabled(Command::SearchAgain, false);
    m_search.Reinitialization();
    m_goTo.Reinitialization();
    resetControls();
}

bool TMainForm::OpenFile()
{
    tolvane::OpenFile(*m_engine);
    afterDocumentReplaced();
    return m_store.DocumentLoaded;
}

void TMainForm::afterDocumentReplaced()
{
    if (!m_store.DocumentLoaded) {
        reinitializationShare();
        return;
    }
    // The frame rate has not been confirmed for this document yet.
    m_timing->setFrameRateBoxRed(true);
    afterTextInLines(m_store.Verified);
}

bool TMainForm::TextInLines()
{
    if (!m_store.DocumentLoaded)
        return false;
    const bool passed = tolvane::TextInLines(*m_engine);
    afterTextInLines(passed);
    return passed;
}

void TMainForm::afterTextInLines(bool passed)
{
    ChangeComStatus(passed);
    syncFormButtons();
    m_timing->syncValueUnits();
    if (m_store.Base == TimingBase::Times)
        m_timing->setFrameRateChangeEnabled(false);
    setCaption();
    m_commands.setEnabled(Command::Open, false);
    setSaveReloadEnabled(m_store.isChanged());
    setSaveAsCloseEnabled(true);
    m_commands.setEnabled(Command::Exit, true);
    m_timing->showTransformPoints();
}

void TMainForm::LinesInText()
{
    tolvane::LinesInText(*m_engine);
}

void TMainForm::GetLocNr()
{
    m_editor->caretLineColumn(m_store.CaretLine, m_store.CaretColumn);
}

void TMainForm::GoToLocNr(int line, int column, bool highlight)
{
    if (m_store.LineHighlighted && isVisible() && line > 0 && line <= m_editor->lineCount()) {
        if (btnVerifyWritings->isEnabled())
            btnVerifyWritings->setFocus();
        if (m_timing->btnMultiply->isEnabled())
            m_timing->btnMultiply->setFocus();
    }
    tolvane::GoToLocNr(*m_engine, line, column, highlight);
}

bool TMainForm::GoToLine(int record)
{
    reManualEditZone->setFocus();
    return tolvane::GoToLine(*m_engine, record);
}

void TMainForm::NoSubtitleNotice()
{
    tolvane::NoSubtitleNotice(*m_engine, now());
}

void TMainForm::placeholderCommand(bool needsDocument)
{
    if (needsDocument && !m_store.DocumentLoaded)
        NoSubtitleNotice();
}

// ---------------------------------------------------------------- text tools

void TMainForm::btnSmartWrapClick()
{
    if (!m_store.DocumentLoaded) {
        NoSubtitleNotice();
        return;
    }
    auto &dialog = m_forms.get<TSmartWrapForm>();
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    // A font confirmed in the dialog stays even when the wrap is cancelled;
    // the settings follow it, so that applying them again keeps it.
    m_appSettings.PlayerFont = fontSettingFrom(m_playerFont);
    if (!confirmed)
        return;
    repaint();

    const qint64 reported = m_store.ReportedChangeCount;
    TextLayoutMeasurer measurer;
    SmartWrap(*m_engine, dialog.settings(), &measurer);
    // A file gone from the disk does not keep the Save menu item back here:
    // saving writes it anew.
    if (qint64(m_store.ChangeCount) - reported >= 1)
        documentChanged();
}

// ---------------------------------------------------------------- file commands

void TMainForm::OpenFileMenuClick()
{
    if (m_store.DocumentLoaded)
        return;
    // A rate still being typed is the one the file is read with; the box
    // keeps the focus through the dialog and would otherwise apply it later
    // to the records already read.
    m_timing->cbChooseFrameRateExit();
    std::optional<QString> chosen;
    {
        const MessageBoxActiveScope active(m_store);
        chosen = m_files->chooseOpenFile(dialogTitle(TextKey::M2, u"ctrl-o"), SubtitleOpenFilter, QDir::currentPath());
    }
    if (!chosen || chosen->isEmpty())
        return;
    m_store.OpenFileName = QFileInfo(*chosen).absoluteFilePath();
    repaint();
    OpenFile();
}

void TMainForm::afterSave()
{
    if (!m_store.DocumentLoaded)
        return;
    if (!m_store.isChanged())
        setSaveReloadEnabled(false);
    setCaption();
}

bool TMainForm::SaveFileMenuClick()
{
    const bool proceed = tolvane::SaveFileMenuClick(*m_engine, *m_files);
    afterSave();
    return proceed;
}

bool TMainForm::SaveFileAsMenuClick()
{
    const bool proceed = tolvane::SaveFileAsMenuClick(*m_engine, *m_files);
    afterSave();
    return proceed;
}

void TMainForm::ReloadFileMenuClick()
{
    if (!tolvane::ReloadFileMenuClick(*m_engine))
        return;
    repaint();
    afterDocumentReplaced();
}

void TMainForm::CloseFileMenuClick()
{
    if (tolvane::CloseFileMenuClick(*m_engine, *m_files))
        reinitializationShare();
    else
        afterSave();
}

void TMainForm::ExitProgramMenuClick()
{
    close();
}

void TMainForm::rbSubRipClick()
{
    formButtonClicked(TimingBase::Times);
}

void TMainForm::rbMicroDVDClick()
{
    formButtonClicked(TimingBase::Frames);
}

void TMainForm::formButtonClicked(TimingBase target)
{
    // The buttons are only enabled while the records hold the editor's text.
    checkFormButton(*m_engine, target, m_store.Verified);
    syncFormButtons();
    if (!m_store.DocumentLoaded)
        return;
    // A switch renames the document and rewrites its text.
    if (m_store.TextEdited)
        documentChanged();
    setCaption();
    m_timing->syncValueUnits();
    m_timing->setFrameRateChangeEnabled(m_store.Base != TimingBase::Times && m_store.Verified);
}

void TMainForm::btnVerifyWritingsClick()
{
    TextInLines();
}

// ---------------------------------------------------------------- timer, drops, hand-over, close

void TMainForm::FormShow()
{
    if (!m_appSettings.LastAccessedFolder.isEmpty())
        EnterFolderOrParent(m_appSettings.LastAccessedFolder);
    m_editor->colourAll(quint32(m_store.TextColour));
    setSaveReloadEnabled(false);
    setSaveAsCloseEnabled(false);
    setAcceptDrops(true);
    m_firstTick = true;
    m_timer->start();
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TMainForm::openCommandLineFile()
{
    if (tolvane::openCommandLineFile(*m_engine, m_commandLineFile))
        afterDocumentReplaced();
}

void TMainForm::WMTimer(const QDateTime &current)
{
    if (m_firstTick) {
        m_firstTick = false;
        openCommandLineFile();
    }

    const AutoSaveSettings autoSave{m_appSettings.AutomaticSave, m_appSettings.AutomaticSaveMinutes,
                                    m_appSettings.AutoSaveWritesSavCopy ? 1 : 0};
    if (!sbSave->isEnabled() || !autoSaveDue(m_store, autoSave, current))
        return;
    // A question left on the screen must not keep the copy from being
    // written; a common save, which may ask questions of its own, waits
    // until the box is answered.
    if (m_store.MessageBoxActive && !autoSaveWritesCopy(m_store, autoSave.SaveType))
        return;

    QWidget *dialog = QApplication::activeModalWidget();
    QWidget *disabled = (dialog && dialog != this) ? dialog : this;
    disabled->setEnabled(false);
    performAutoSave(*m_engine, *m_files, autoSave.SaveType, current);
    disabled->setEnabled(true);
    afterSave();
}

void TMainForm::AcceptFiles(const QString &path)
{
    if (tolvane::openDroppedFile(*m_engine, *m_files, path))
        afterDocumentReplaced();
    else
        afterSave();
}

bool TMainForm::dialogWindowOpen() const
{
    if (QApplication::activeModalWidget())
        return true;
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [this](const QWidget *window) {
        return window != this && window->isVisible() && qobject_cast<const QDialog *>(window);
    });
}

void TMainForm::WMCopyData(const QString &path)
{
    if (m_store.MessageBoxActive || dialogWindowOpen())
        return;
    if (!(m_store.DocumentLoaded && m_store.isChanged()))
        repaint();
    if (tolvane::openHandedOverFile(*m_engine, *m_files, path))
        afterDocumentReplaced();
    else
        afterSave();
}

void TMainForm::bringToFront()
{
    // Restored to what it was before, maximised included.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

bool TMainForm::FormCloseQuery()
{
    if (!closeQuery(*m_engine, *m_files)) {
        afterSave();
        return false;
    }
    SaveConfiguration();
    return true;
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    if (FormCloseQuery()) {
        m_timer->stop();
        event->accept();
    } else {
        event->ignore();
    }
}

void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (data->hasUrls() && !data->urls().isEmpty() && data->urls().constFirst().isLocalFile())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.constFirst().isLocalFile())
        return;
    event->acceptProposedAction();
    // The drop ends first, so the source is not held while a question shows.
    const QString path = tolvane::fileNameOfUrl(urls.constFirst());
    QTimer::singleShot(0, this, [this, path] { AcceptFiles(path); });
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    const ProgrammaticUpdateScope update(m_store);
    reManualEditZone->viewport()->update();
}

// ---------------------------------------------------------------- editor events

void TMainForm::reManualEditZoneChange()
{
    if (!m_store.DocumentLoaded || m_store.ProgrammaticUpdate)
        return;
    if (!m_store.JustLoaded)
        m_store.TextEdited = true;
    setSaveReloadEnabled(true);
    ChangeComStatus(false);
    m_store.Verified = false;
}

void TMainForm::reManualEditZoneSelectionChange()
{
    if (m_store.RecordCount >= 1)
        GetLocNr();
}

void TMainForm::reManualEditZoneDblClick()
{
    if (videoPreviewShowing())
        reManualEditZoneSelectionChange();
}

bool TMainForm::reManualEditZoneKeyDown(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers()
        & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = event->key();

    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        const ProgrammaticUpdateScope update(m_store);
        QTextCursor cursor = reManualEditZone->textCursor();
        cursor.clearSelection();
        reManualEditZone->setTextCursor(cursor);
        return true;
    }
    // A key of the user's ends whatever programmatic update was left open.
    m_store.ProgrammaticUpdate = false;

    if (key == Qt::Key_Q && modifiers == Qt::ControlModifier) {
        if (btnVerifyWritings->isEnabled())
            btnVerifyWritingsClick();
        return true;
    }
    if (key == Qt::Key_Menu && modifiers == Qt::NoModifier && m_store.DocumentLoaded) {
        reManualEditZone->ensureCursorVisible();
        const QRect caret = reManualEditZone->cursorRect();
        PopupMenu->showFor(reManualEditZone, reManualEditZone->viewport()->mapToGlobal(caret.bottomLeft()));
        return true;
    }
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && m_store.DocumentLoaded) {
        // Shift turns the digit into its symbol on most layouts.
        if (key == Qt::Key_1 || key == Qt::Key_Exclam) {
            PopupMenu->ForTheFirstPointMenu->trigger();
            return true;
        }
        if (key == Qt::Key_2 || key == Qt::Key_At) {
            PopupMenu->ForTheSecondPointMenu->trigger();
            return true;
        }
    }
    return false;
}

void TMainForm::reManualEditZoneMouseDown(QMouseEvent *event)
{
    // A right click first moves the caret where a left click would, unless
    // it is to act on a selection.
    if (event->button() == Qt::RightButton && !reManualEditZone->textCursor().hasSelection())
        reManualEditZone->setTextCursor(reManualEditZone->cursorForPosition(event->position().toPoint()));
}

bool TMainForm::reManualEditZoneWheel(QWheelEvent *event)
{
    m_wheelRemainder += event->angleDelta().y();
    const int notches = m_wheelRemainder / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRemainder -= notches * QWheelEvent::DefaultDeltasPerStep;
    QScrollBar *bar = reManualEditZone->verticalScrollBar();
    bar->setValue(bar->value() - notches);
    return true;
}

bool TMainForm::AllMouseDown(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || isMaximized())
        return false;
    // The press is the window system's from here on; a label would pass it
    // on to its panel, which must not start a second move.
    QWindow *window = windowHandle();
    return window && window->startSystemMove();
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == reManualEditZone && type == QEvent::KeyPress)
        return reManualEditZoneKeyDown(static_cast<QKeyEvent *>(event));
    if (watched == btnVerifyWritings && type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Q && key->modifiers() == Qt::ControlModifier) {
            if (btnVerifyWritings->isEnabled())
                btnVerifyWritingsClick();
            return true;
        }
    }
    if (watched == reManualEditZone->viewport()) {
        if (type == QEvent::MouseButtonPress)
            reManualEditZoneMouseDown(static_cast<QMouseEvent *>(event));
        else if (type == QEvent::Wheel)
            return reManualEditZoneWheel(static_cast<QWheelEvent *>(event));
        return false;
    }
    if (type == QEvent::MouseButtonPress
        && (watched == centralWidget() || qobject_cast<QFrame *>(watched) || qobject_cast<QLabel *>(watched))
        && AllMouseDown(static_cast<QMouseEvent *>(event)))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- video preview and language

void TMainForm::sbVideoPreviewClick()
{
    // The preview window comes with the video preview; until then the button
    // never stays down.
    if (!m_store.DocumentLoaded) {
        VideoPreviewMenu->setChecked(false);
        NoSubtitleNotice();
        return;
    }
    VideoPreviewMenu->setChecked(false);
}

bool TMainForm::videoPreviewShowing()
{
    return m_preview->isShowing();
}

void TMainForm::setPreview(std::unique_ptr<VideoPreview> preview)
{
    m_preview = preview ? std::move(preview) : std::make_unique<NoVideoPreview>();
}

void TMainForm::languageMenuClick(int index)
{
    QAction *item = LanguageMenus[size_t(index)];
    if (!item->isVisible())
        return;
    // Without language files the one item is the built-in English set.
    if (index == 0)
        changeTexts([](InterfaceTexts &texts) { texts.resetToBuiltInEnglish(); });
    for (QAction *action : LanguageMenus)
        action->setChecked(false);
    item->setChecked(true);
}

} // namespace tolvane
