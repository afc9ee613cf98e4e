#include "ui/MainForm.h"

#include "app/AutoSave.h"
#include "app/ConfigFile.h"
#include "app/FolderEntry.h"
#include "app/SingleInstance.h"
#include "document/DocumentStore.h"
#include "document/FileCommands.h"
#include "document/FormSwitch.h"
#include "document/LineLocation.h"
#include "document/NoSubtitleNotice.h"
#include "document/OpenFile.h"
#include "document/RecordWriter.h"
#include "document/TimeValues.h"
#include "document/VerificationCycle.h"
#include "timing/ValueBoxes.h"
#include "ui/GuiDialogs.h"
#include "ui/GuiEditorZone.h"
#include "ui/GuiHoverControls.h"
#include "ui/InterfaceTexts.h"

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

const QString OpenFilter = QStringLiteral("Subtitles (*.txt *.sub *.ssa *.srt *.000 *.rt);;All files (*)");
const QString MicroDvdSaveFilter = QStringLiteral("MicroDVD subtitle (*.sub);;All files (*)");
const QString SubRipSaveFilter = QStringLiteral("SubRip subtitle (*.srt);;All files (*)");


// Captions with a line break show it as one.
QString caption(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

// The part of a menu caption before its shortcut name, as the title of the
// dialog the menu item opens; empty (the system's title) without one.
QString titleBefore(const QString &caption, QStringView shortcut)
{
    const qsizetype at = caption.indexOf(shortcut, 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    qsizetype end = at;
    while (end > 0 && caption.at(end - 1) == u' ')
        --end;
    return caption.left(end);
}

class SystemFileDialogs : public MainFormFileDialogs {
public:
    SystemFileDialogs(QWidget *owner, const InterfaceTexts &texts)
        : m_owner(owner)
        , m_texts(texts)
    {
    }

    std::optional<QString> chooseOpenFile(const QString &title, const QString &filter,
                                          const QString &folder) override
    {
        const QString path = QFileDialog::getOpenFileName(m_owner, title, folder, filter);
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }

    std::optional<QString> chooseSaveFile(const QString &presetName, TimingBase base) override
    {
        const bool frames = base == TimingBase::Frames;
        QFileDialog dialog(m_owner, titleBefore(m_texts.text(u"M4"), u"ctrl-shift-s"), presetName,
                           frames ? MicroDvdSaveFilter : SubRipSaveFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(frames ? QStringLiteral("sub") : QStringLiteral("srt"));
        // The program asks its own overwrite question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.selectFile(presetName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString path = dialog.selectedFiles().constFirst();
        if (path.isEmpty())
            return std::nullopt;
        return QFileInfo(path).absoluteFilePath();
    }

private:
    QWidget *m_owner;
    const InterfaceTexts &m_texts;
};

QFrame *newPanel(const char *name, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    return panel;
}

QLabel *newLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QLineEdit *newEdit(const char *name, const QString &text, int maxLength, int width, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    edit->setFixedWidth(width);
    return edit;
}

TMyBitBtn *newButton(const char *name, QWidget *parent)
{
    auto *button = new TMyBitBtn(QString(), parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QComboBox *newFrameRateBox(const char *name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems({QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("23.976"),
                   QStringLiteral("23.978"), QStringLiteral("24"), QStringLiteral("25"),
                   QStringLiteral("29.97"), QStringLiteral("30")});
    box->setCurrentText(QStringLiteral("25"));
    box->setFixedWidth(80);
    return box;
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
    if (services.dialogs) {
        m_dialogs = services.dialogs;
    } else {
        m_ownDialogs = std::make_unique<GuiDialogs>(m_store, m_texts, this, this);
        m_dialogs = m_ownDialogs.get();
    }
    if (services.files) {
        m_files = services.files;
    } else {
        m_ownFiles = std::make_unique<SystemFileDialogs>(this, m_texts);
        m_files = m_ownFiles.get();
    }

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainPanel"));
    setCentralWidget(central);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 2, 6, 7);
    layout->setSpacing(4);

    createToolBar(central);
    createEditor();
    createBottomPanels(central);
    createMenus();
    createEditorPopupMenu();

    m_editor = new GuiEditorZone(reManualEditZone, this);
    m_engine = std::make_unique<Engine>(Engine{m_store, m_settings, m_texts, *m_dialogs, *m_editor});
    m_settings.OfferAutoSavedCopy = true;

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

TMainForm::~TMainForm()
{
    if (m_pressedCursorShown)
        QApplication::restoreOverrideCursor();
}

QDateTime TMainForm::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

// ---------------------------------------------------------------- creation

void TMainForm::createToolBar(QWidget *central)
{
    auto *bar = new QHBoxLayout;
    bar->setSpacing(1);
    const auto speedButton = [&](const char *name, QStyle::StandardPixmap icon, const QString &text) {
        auto *button = new TMySpeedButton(central);
        button->setObjectName(QLatin1String(name));
        if (text.isEmpty()) {
            button->setIcon(style()->standardIcon(icon));
        } else {
            button->setText(text);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
        button->setIconSize(QSize(22, 22));
        button->setMinimumSize(30, 30);
        bar->addWidget(button);
        return button;
    };
    sbLoadFile = speedButton("sbLoadFile", QStyle::SP_DialogOpenButton, {});
    sbSave = speedButton("sbSave", QStyle::SP_DialogSaveButton, {});
    sbSaveAs = speedButton("sbSaveAs", QStyle::SP_DriveFDIcon, {});
    sbReload = speedButton("sbReload", QStyle::SP_BrowserReload, {});
    sbCloseFile = speedButton("sbCloseFile", QStyle::SP_DialogCloseButton, {});
    bar->addSpacing(8);
    sbSearch = speedButton("sbSearch", QStyle::SP_FileDialogContentsView, {});
    sbGoToLine = speedButton("sbGoToLine", QStyle::SP_CustomBase, QStringLiteral("L#"));
    sbGoToTime = speedButton("sbGoToTime", QStyle::SP_CustomBase, QStringLiteral("T#"));
    sbGoToFrame = speedButton("sbGoToFrame", QStyle::SP_CustomBase, QStringLiteral("F#"));
    bar->addSpacing(8);
    sbVideoPreview = speedButton("sbVideoPreview", QStyle::SP_MediaPlay, {});
    sbVideoPreview->setCheckable(true);

    tpConnectionRect = new QFrame(central);
    tpConnectionRect->setObjectName(QStringLiteral("tpConnectionRect"));
    tpConnectionRect->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(tpConnectionRect, 1);

    sbOptions = speedButton("sbOptions", QStyle::SP_FileDialogDetailedView, {});
    sbAbout = speedButton("sbAbout", QStyle::SP_MessageBoxInformation, {});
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
    tpManualModifications = newPanel("tpManualModifications", central);
    {
        auto *grid = new QGridLayout(tpManualModifications);
        grid->setContentsMargins(6, 4, 6, 4);
        ManualModificationsLabel = newLabel("ManualModificationsLabel", tpManualModifications);
        eMultiplyValue = newEdit("eMultiplyValue", QStringLiteral("1"), 32, 70, tpManualModifications);
        eIncreaseDecreaseValue = newEdit("eIncreaseDecreaseValue", QStringLiteral("0"), 32, 70,
                                         tpManualModifications);
        btnMultiply = newButton("btnMultiply", tpManualModifications);
        btnIncrease = newButton("btnIncrease", tpManualModifications);
        btnDecrease = newButton("btnDecrease", tpManualModifications);
        btnMultiply->setText(QStringLiteral("*"));
        btnIncrease->setText(QStringLiteral("+"));
        btnDecrease->setText(QStringLiteral("-"));
        for (TMyBitBtn *button : {btnMultiply, btnIncrease, btnDecrease})
            button->setFixedWidth(28);
        grid->addWidget(ManualModificationsLabel, 0, 0, 1, 3);
        grid->addWidget(eMultiplyValue, 1, 0);
        grid->addWidget(btnMultiply, 1, 1);
        grid->addWidget(eIncreaseDecreaseValue, 2, 0);
        grid->addWidget(btnIncrease, 2, 1);
        grid->addWidget(btnDecrease, 2, 2);
    }
    left->addWidget(tpManualModifications);
    tpChooseDisplay = newPanel("tpChooseDisplay", central);
    {
        auto *row = new QHBoxLayout(tpChooseDisplay);
        row->setContentsMargins(6, 2, 6, 2);
        rbFrames = new QRadioButton(tpChooseDisplay);
        rbFrames->setObjectName(QStringLiteral("rbFrames"));
        rbTime = new QRadioButton(tpChooseDisplay);
        rbTime->setObjectName(QStringLiteral("rbTime"));
        row->addWidget(rbFrames);
        row->addWidget(rbTime);
        m_displayGroup = new QButtonGroup(this);
        m_displayGroup->addButton(rbFrames);
        m_displayGroup->addButton(rbTime);
        rbFrames->setChecked(true);
    }
    left->addWidget(tpChooseDisplay);
    left->addStretch(1);
    bottom->addLayout(left);

    // Verification, frame rate in use, form of the document.
    auto *middle = new QVBoxLayout;
    btnVerifyWritings = newButton("btnVerifyWritings", central);
    btnVerifyWritings->setMinimumHeight(44);
    btnVerifyWritings->setEnabled(false);
    middle->addWidget(btnVerifyWritings);
    tpFrameRate = newPanel("tpFrameRate", central);
    {
        auto *row = new QHBoxLayout(tpFrameRate);
        row->setContentsMargins(6, 2, 6, 2);
        FrameRateLabel = newLabel("FrameRateLabel", tpFrameRate);
        cbChooseFrameRate = newFrameRateBox("cbChooseFrameRate", tpFrameRate);
        btnLoadFromVideoFile = newButton("btnLoadFromVideoFile", tpFrameRate);
        row->addWidget(FrameRateLabel);
        row->addWidget(cbChooseFrameRate);
        row->addWidget(btnLoadFromVideoFile);
    }
    middle->addWidget(tpFrameRate);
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

    tpAutomaticModifications = newPanel("tpAutomaticModifications", central);
    {
        auto *grid = new QGridLayout(tpAutomaticModifications);
        grid->setContentsMargins(6, 4, 6, 4);
        grid->setHorizontalSpacing(4);
        AutomaticModificationsLabel = newLabel("AutomaticModificationsLabel", tpAutomaticModifications);
        Text1Label = newLabel("Text1Label", tpAutomaticModifications);
        Text2Label = newLabel("Text2Label", tpAutomaticModifications);
        Text3Label = newLabel("Text3Label", tpAutomaticModifications);
        Text4Label = newLabel("Text4Label", tpAutomaticModifications);
        eFirstLine = newEdit("eFirstLine", QStringLiteral("0"), 5, 56, tpAutomaticModifications);
        eSecondLine = newEdit("eSecondLine", QStringLiteral("1"), 5, 56, tpAutomaticModifications);
        eFirstPoint = newEdit("eFirstPoint", QStringLiteral("0"), 32, 96, tpAutomaticModifications);
        eSecondPoint = newEdit("eSecondPoint", QStringLiteral("1"), 32, 96, tpAutomaticModifications);
        Units1Label = newLabel("Units1Label", tpAutomaticModifications);
        Units2Label = newLabel("Units2Label", tpAutomaticModifications);
        btnTransform = newButton("btnTransform", tpAutomaticModifications);
        cbEntire = new TMyCheckBox(QString(), tpAutomaticModifications);
        cbEntire->setObjectName(QStringLiteral("cbEntire"));
        cbEntire->setChecked(true);
        ChangeFrameRateLabel = newLabel("ChangeFrameRateLabel", tpAutomaticModifications);
        cbChangeFrameRate = newFrameRateBox("cbChangeFrameRate", tpAutomaticModifications);
        FrameRateUnitsLabel = newLabel("FrameRateUnitsLabel", tpAutomaticModifications);
        FrameRateUnitsLabel->setText(QStringLiteral("fr/s"));
        btnChangeFrameRate = newButton("btnChangeFrameRate", tpAutomaticModifications);

        grid->addWidget(AutomaticModificationsLabel, 0, 0, 1, 5);
        grid->addWidget(Text1Label, 1, 0);
        grid->addWidget(eFirstLine, 1, 1);
        grid->addWidget(Text3Label, 1, 2);
        grid->addWidget(eFirstPoint, 1, 3);
        grid->addWidget(Units1Label, 1, 4);
        grid->addWidget(Text2Label, 2, 0);
        grid->addWidget(eSecondLine, 2, 1);
        grid->addWidget(Text4Label, 2, 2);
        grid->addWidget(eSecondPoint, 2, 3);
        grid->addWidget(Units2Label, 2, 4);
        auto *transformRow = new QHBoxLayout;
        transformRow->addWidget(btnTransform);
        transformRow->addWidget(cbEntire);
        transformRow->addStretch(1);
        grid->addLayout(transformRow, 3, 0, 1, 5);
        auto *rateRow = new QHBoxLayout;
        rateRow->addWidget(ChangeFrameRateLabel);
        rateRow->addWidget(cbChangeFrameRate);
        rateRow->addWidget(FrameRateUnitsLabel);
        rateRow->addWidget(btnChangeFrameRate);
        rateRow->addStretch(1);
        grid->addLayout(rateRow, 4, 0, 1, 5);
    }
    bottom->addWidget(tpAutomaticModifications);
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
    const auto item = [this](QMenu *menu, const char *name, const QKeySequence &shortcut) {
        QAction *action = menu->addAction(QString());
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        return action;
    };
    FileMenu = menuBar()->addMenu(QString());
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    OpenFileMenu = item(FileMenu, "OpenFileMenu", QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveFileMenu = item(FileMenu, "SaveFileMenu", QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveFileAsMenu = item(FileMenu, "SaveFileAsMenu", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    ReloadFileMenu = item(FileMenu, "ReloadFileMenu", QKeySequence(Qt::CTRL | Qt::Key_R));
    CloseFileMenu = item(FileMenu, "CloseFileMenu", QKeySequence(Qt::CTRL | Qt::Key_I));
    FileMenu->addSeparator();
    ExitProgramMenu = item(FileMenu, "ExitProgramMenu", QKeySequence(Qt::ALT | Qt::Key_X));

    EditMenu = menuBar()->addMenu(QString());
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
    LoadSaveTextMenu = item(EditMenu, "LoadSaveTextMenu", QKeySequence(Qt::CTRL | Qt::Key_U));
    SearchMenu = item(EditMenu, "SearchMenu", QKeySequence(Qt::CTRL | Qt::Key_F));
    SearchAgainMenu = item(EditMenu, "SearchAgainMenu", QKeySequence(Qt::Key_F3));
    SearchAgainMenu->setEnabled(false);
    GoToLineMenu = item(EditMenu, "GoToLineMenu", QKeySequence(Qt::CTRL | Qt::Key_L));
    GoToTimeMenu = item(EditMenu, "GoToTimeMenu", QKeySequence(Qt::CTRL | Qt::Key_T));
    GoToFrameMenu = item(EditMenu, "GoToFrameMenu", QKeySequence(Qt::CTRL | Qt::Key_M));
    VideoPreviewMenu = item(EditMenu, "VideoPreviewMenu", QKeySequence(Qt::CTRL | Qt::Key_P));
    OptionsMenu = item(EditMenu, "OptionsMenu", QKeySequence(Qt::ALT | Qt::Key_S));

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
    AboutMenu = item(HelpMenu, "AboutMenu", QKeySequence(Qt::CTRL | Qt::Key_F1));
}

void TMainForm::createEditorPopupMenu()
{
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    CutMenu = PopupMenu->addAction(QString());
    CopyMenu = PopupMenu->addAction(QString());
    PasteMenu = PopupMenu->addAction(QString());
    PasteMenu->setEnabled(false);
    DeleteMenu = PopupMenu->addAction(QString());
    SelectAllMenu = PopupMenu->addAction(QString());
    PopupSeparator = PopupMenu->addSeparator();
    MarkTheLineNumberMenu = PopupMenu->addMenu(QString());
    ForTheFirstPointMenu = MarkTheLineNumberMenu->addAction(QString());
    ForTheSecondPointMenu = MarkTheLineNumberMenu->addAction(QString());
    CutMenu->setObjectName(QStringLiteral("CutMenu"));
    CopyMenu->setObjectName(QStringLiteral("CopyMenu"));
    PasteMenu->setObjectName(QStringLiteral("PasteMenu"));
    DeleteMenu->setObjectName(QStringLiteral("DeleteMenu"));
    SelectAllMenu->setObjectName(QStringLiteral("SelectAllMenu"));
    ForTheFirstPointMenu->setObjectName(QStringLiteral("ForTheFirstPointMenu"));
    ForTheSecondPointMenu->setObjectName(QStringLiteral("ForTheSecondPointMenu"));
}

void TMainForm::connectCommands()
{
    // Open and the file commands.
    connect(sbLoadFile, &QToolButton::clicked, this, &TMainForm::OpenFileMenuClick);
    connect(OpenFileMenu, &QAction::triggered, this, &TMainForm::OpenFileMenuClick);
    connect(sbSave, &QToolButton::clicked, this, [this] { SaveFileMenuClick(); });
    connect(SaveFileMenu, &QAction::triggered, this, [this] { SaveFileMenuClick(); });
    connect(sbSaveAs, &QToolButton::clicked, this, [this] { SaveFileAsMenuClick(); });
    connect(SaveFileAsMenu, &QAction::triggered, this, [this] { SaveFileAsMenuClick(); });
    connect(sbReload, &QToolButton::clicked, this, &TMainForm::ReloadFileMenuClick);
    connect(ReloadFileMenu, &QAction::triggered, this, &TMainForm::ReloadFileMenuClick);
    connect(sbCloseFile, &QToolButton::clicked, this, &TMainForm::CloseFileMenuClick);
    connect(CloseFileMenu, &QAction::triggered, this, &TMainForm::CloseFileMenuClick);
    connect(ExitProgramMenu, &QAction::triggered, this, &TMainForm::ExitProgramMenuClick);

    connect(btnVerifyWritings, &QPushButton::clicked, this, &TMainForm::btnVerifyWritingsClick);
    connect(rbSubRip, &QRadioButton::clicked, this, &TMainForm::rbSubRipClick);
    connect(rbMicroDVD, &QRadioButton::clicked, this, &TMainForm::rbMicroDVDClick);
    connect(rbFrames, &QRadioButton::clicked, this, &TMainForm::rbFramesClick);
    connect(rbTime, &QRadioButton::clicked, this, &TMainForm::rbTimeClick);
    connectTimingPanels();

    // Commands whose operations come with their own dialogs and panels; until
    // then they only refuse to run without a subtitle.
    const auto needsDocument = [this] { placeholderCommand(true); };
    for (QPushButton *button : {static_cast<QPushButton *>(btnLoadFromVideoFile),
                                static_cast<QPushButton *>(btnDisplayTime),
                                static_cast<QPushButton *>(btnSplitSubtitle),
                                static_cast<QPushButton *>(btnSmartWrap),
                                static_cast<QPushButton *>(btnRemoveComments)})
        connect(button, &QPushButton::clicked, this, needsDocument);
    for (TMySpeedButton *button : {sbSearch, sbGoToLine, sbGoToTime, sbGoToFrame})
        connect(button, &QToolButton::clicked, this, needsDocument);
    for (QAction *action : {SearchMenu, GoToLineMenu, GoToTimeMenu, GoToFrameMenu, LoadSaveTextMenu})
        connect(action, &QAction::triggered, this, needsDocument);
    connect(sbVideoPreview, &QToolButton::clicked, this, &TMainForm::sbVideoPreviewClick);
    connect(VideoPreviewMenu, &QAction::triggered, this, &TMainForm::VideoPreviewMenuClick);
    for (int i = 0; i < 10; ++i)
        connect(LanguageMenus[size_t(i)], &QAction::triggered, this, [this, i] { languageMenuClick(i); });

    // The editor.
    connect(reManualEditZone, &QPlainTextEdit::textChanged, this, &TMainForm::reManualEditZoneChange);
    connect(reManualEditZone, &QPlainTextEdit::cursorPositionChanged, this,
            &TMainForm::reManualEditZoneSelectionChange);
    connect(reManualEditZone, &TMyRichEdit::OnDblClick, this, &TMainForm::reManualEditZoneDblClick);
    connect(reManualEditZone, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        showPopupMenu(reManualEditZone, reManualEditZone->viewport()->mapToGlobal(position));
    });
    reManualEditZone->installEventFilter(this);
    reManualEditZone->viewport()->installEventFilter(this);
    btnVerifyWritings->installEventFilter(this);

    connect(CutMenu, &QAction::triggered, this, &TMainForm::CutMenuClick);
    connect(CopyMenu, &QAction::triggered, this, &TMainForm::CopyMenuClick);
    connect(PasteMenu, &QAction::triggered, this, &TMainForm::PasteMenuClick);
    connect(DeleteMenu, &QAction::triggered, this, &TMainForm::DeleteMenuClick);
    connect(SelectAllMenu, &QAction::triggered, this, &TMainForm::SelectAllMenuClick);

    // Every hover-aware control of the window shows the pressed-hand cursor.
    const QList<QWidget *> controls = findChildren<QWidget *>();
    for (QWidget *control : controls) {
        if (isHoverControl(control))
            control->installEventFilter(this);
    }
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
    const InterfaceTexts &t = m_texts;
    btnVerifyWritings->setText(caption(t.text(u"B1")));
    btnTransform->setText(caption(t.text(u"B2")));
    btnChangeFrameRate->setText(caption(t.text(u"B3")) + QStringLiteral("  "));
    btnLoadFromVideoFile->setText(caption(t.text(u"B4")));
    btnDisplayTime->setText(caption(t.text(u"B10")));
    btnSplitSubtitle->setText(caption(t.text(u"B11")));
    btnSmartWrap->setText(caption(t.text(u"B12")));
    btnRemoveComments->setText(caption(t.text(u"B13")));
    cbEntire->setText(t.text(u"C11"));

    ManualModificationsLabel->setText(t.text(u"L1"));
    SaveAsTypeLabel->setText(t.text(u"L2"));
    AutomaticModificationsLabel->setText(t.text(u"L3"));
    Text1Label->setText(t.text(u"L4"));
    Text2Label->setText(t.text(u"L4"));
    Text3Label->setText(t.text(u"L5"));
    Text4Label->setText(t.text(u"L6"));
    ChangeFrameRateLabel->setText(t.text(u"L7"));
    FrameRateLabel->setText(t.text(u"L8") + QLatin1Char(':'));
    updateUnitsLabels();
    rbFrames->setText(t.text(u"R1"));
    rbTime->setText(t.text(u"R2"));

    CutMenu->setText(t.text(u"P1"));
    CopyMenu->setText(t.text(u"P2"));
    PasteMenu->setText(t.text(u"P3"));
    DeleteMenu->setText(t.text(u"P4"));
    SelectAllMenu->setText(t.text(u"P5"));
    MarkTheLineNumberMenu->setTitle(t.text(u"P6"));
    ForTheFirstPointMenu->setText(t.text(u"P7"));
    ForTheSecondPointMenu->setText(t.text(u"P8"));

    FileMenu->setTitle(t.text(u"M1"));
    OpenFileMenu->setText(t.text(u"M2"));
    SaveFileMenu->setText(t.text(u"M3"));
    SaveFileAsMenu->setText(t.text(u"M4"));
    ReloadFileMenu->setText(t.text(u"M5"));
    CloseFileMenu->setText(t.text(u"M6"));
    ExitProgramMenu->setText(t.text(u"M7"));
    HelpMenu->setTitle(t.text(u"M8"));
    AboutMenu->setText(t.text(u"M9"));
    EditMenu->setTitle(t.text(u"M10"));
    SearchMenu->setText(t.text(u"M11"));
    SearchAgainMenu->setText(t.text(u"M12"));
    LoadSaveTextMenu->setText(t.text(u"M13"));
    GoToLineMenu->setText(t.text(u"M14"));
    GoToTimeMenu->setText(t.text(u"M15"));
    GoToFrameMenu->setText(t.text(u"M16"));
    OptionsMenu->setText(t.text(u"M17"));
    VideoPreviewMenu->setText(t.text(u"M21"));

    sbLoadFile->setToolTip(t.text(u"H1"));
    sbSave->setToolTip(t.text(u"H2"));
    sbSaveAs->setToolTip(t.text(u"H3"));
    sbReload->setToolTip(t.text(u"H4"));
    sbCloseFile->setToolTip(t.text(u"H5"));
    btnMultiply->setToolTip(t.text(u"H7"));
    btnIncrease->setToolTip(t.text(u"H8"));
    btnDecrease->setToolTip(t.text(u"H9"));
    cbChooseFrameRate->setToolTip(t.text(u"H10"));
    btnVerifyWritings->setToolTip(t.text(u"H11") + QStringLiteral(" (Ctrl-Q)"));
    btnLoadFromVideoFile->setToolTip(t.text(u"H12"));
    btnDisplayTime->setToolTip(t.text(u"H13"));
    btnChangeFrameRate->setToolTip(t.text(u"H14"));
    sbSearch->setToolTip(t.text(u"M11") + QStringLiteral(" (Ctrl-F)"));
    sbGoToLine->setToolTip(t.text(u"M14") + QStringLiteral(" (Ctrl-L)"));
    sbGoToTime->setToolTip(t.text(u"M15") + QStringLiteral(" (Ctrl-T)"));
    sbGoToFrame->setToolTip(t.text(u"M16") + QStringLiteral(" (Ctrl-M)"));
    sbOptions->setToolTip(t.text(u"M17") + QStringLiteral(" (Alt-S)"));
    sbAbout->setToolTip(t.text(u"M9") + QStringLiteral(" (Ctrl-F1)"));
    sbVideoPreview->setToolTip(t.text(u"M21") + QStringLiteral(" (Ctrl-P)"));

    m_store.ProgramCaption = t.text(u"T1");
    setCaption();
}

void TMainForm::updateUnitsLabels()
{
    const QString units = m_texts.text(rbFrames->isChecked() ? u"L9" : u"L10");
    Units1Label->setText(units);
    Units2Label->setText(units);
}

QString TMainForm::dialogTitle(QStringView menuKey, QStringView shortcut) const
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
    WriteConfigFile(m_configFileName, configValuesFrom(m_appSettings));
}

// ---------------------------------------------------------------- command states

void TMainForm::ChangeComStatus(bool Enable)
{
    for (QWidget *control : std::initializer_list<QWidget *>{
             SaveAsTypeLabel, rbMicroDVD, rbSubRip, rbFrames, rbTime, btnMultiply, btnIncrease, btnDecrease,
             ManualModificationsLabel, eMultiplyValue, eIncreaseDecreaseValue, cbChooseFrameRate,
             FrameRateLabel, AutomaticModificationsLabel, Text1Label, Text2Label, Text3Label, Text4Label,
             Units1Label, Units2Label, eFirstPoint, eSecondPoint, btnTransform, cbEntire,
             ChangeFrameRateLabel, cbChangeFrameRate, FrameRateUnitsLabel, btnChangeFrameRate,
             btnDisplayTime, btnSplitSubtitle, btnSmartWrap, btnRemoveComments})
        control->setEnabled(Enable);
    btnVerifyWritings->setEnabled(!Enable);
    btnLoadFromVideoFile->setEnabled(Enable && !videoPreviewShowing());
}

void TMainForm::setOpenEnabled(bool enabled)
{
    sbLoadFile->setEnabled(enabled);
    OpenFileMenu->setEnabled(enabled);
}

void TMainForm::setSaveReloadEnabled(bool enabled)
{
    sbSave->setEnabled(enabled);
    SaveFileMenu->setEnabled(enabled);
    sbReload->setEnabled(enabled);
    ReloadFileMenu->setEnabled(enabled);
}

void TMainForm::setSaveAsCloseEnabled(bool enabled)
{
    sbSaveAs->setEnabled(enabled);
    SaveFileAsMenu->setEnabled(enabled);
    sbCloseFile->setEnabled(enabled);
    CloseFileMenu->setEnabled(enabled);
}

void TMainForm::setFrameRateBoxRed(bool red)
{
    QPalette palette = cbChooseFrameRate->palette();
    palette.setColor(QPalette::Text, red ? QColor(Qt::red) : QColor(Qt::blue));
    cbChooseFrameRate->setPalette(palette);
    if (QLineEdit *edit = cbChooseFrameRate->lineEdit()) {
        edit->setPalette(palette);
        edit->end(false);
    }
}

void TMainForm::setFrameRateChangeEnabled(bool enabled)
{
    ChangeFrameRateLabel->setEnabled(enabled);
    cbChangeFrameRate->setEnabled(enabled);
    FrameRateUnitsLabel->setEnabled(enabled);
    btnChangeFrameRate->setEnabled(enabled);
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

void TMainForm::showTransformPoints()
{
    // The verification cycle has set the points to the whole document.
    if (m_store.RecordCount < 1)
        return;
    showPointValues();
    showLineNumbers();
}

void TMainForm::resetControls()
{
    ChangeComStatus(true);
    setOpenEnabled(true);
    setSaveReloadEnabled(false);
    setSaveAsCloseEnabled(false);
    ExitProgramMenu->setEnabled(true);
    eMultiplyValue->setText(QStringLiteral("1"));
    eIncreaseDecreaseValue->setText(QStringLiteral("0"));
    m_store.ValueUnits = 1;
    syncValueUnits();
    updateUnitsLabels();
    setFrameRateBoxRed(true);
    {
        const QSignalBlocker block(rbMicroDVD);
        rbMicroDVD->setChecked(true);
    }
    eFirstPoint->setText(QStringLiteral("0"));
    eSecondPoint->setText(QStringLiteral("1"));
    eFirstLine->setText(QStringLiteral("0"));
    eSecondLine->setText(QStringLiteral("1"));
}

// ---------------------------------------------------------------- document

void TMainForm::Reinitialization()
{
    m_store.ProgrammaticUpdate = true;
    reinitializeDocument(*m_engine);
    m_store.ProgrammaticUpdate = false;
    reinitializationShare();
}

void TMainForm::reinitializationShare()
{
    setCaption();
    SearchAgainMenu->setEnabled(false);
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
    setFrameRateBoxRed(true);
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
    syncValueUnits();
    if (m_store.Base == TimingBase::Times)
        setFrameRateChangeEnabled(false);
    setCaption();
    setOpenEnabled(false);
    setSaveReloadEnabled(m_store.isChanged());
    setSaveAsCloseEnabled(true);
    ExitProgramMenu->setEnabled(true);
    showTransformPoints();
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
        if (btnMultiply->isEnabled())
            btnMultiply->setFocus();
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

// ---------------------------------------------------------------- file commands

void TMainForm::OpenFileMenuClick()
{
    if (m_store.DocumentLoaded)
        return;
    std::optional<QString> chosen;
    {
        MessageBoxActiveGuard active(m_store);
        chosen = m_files->chooseOpenFile(dialogTitle(u"M2", u"ctrl-o"), OpenFilter, QDir::currentPath());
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
    if (m_store.TextEdited)
        setSaveReloadEnabled(true);
    setCaption();
    syncValueUnits();
    setFrameRateChangeEnabled(m_store.Base != TimingBase::Times && m_store.Verified);
}

void TMainForm::rbFramesClick()
{
    m_store.ValueUnits = 1;
    const QString units = m_texts.text(u"L9");
    Units1Label->setText(units);
    Units2Label->setText(units);
    eIncreaseDecreaseValue->setText(shiftValueText(m_store));
    showPointValues();
}

void TMainForm::rbTimeClick()
{
    m_store.ValueUnits = 2;
    Units1Label->clear();
    Units2Label->clear();
    eIncreaseDecreaseValue->setText(shiftValueText(m_store));
    showPointValues();
}

void TMainForm::syncValueUnits()
{
    // Checking a radio button from code runs its click handler, as a click
    // does; a button already checked runs nothing.
    if (m_store.ValueUnits == 2 && !rbTime->isChecked()) {
        const QSignalBlocker block(rbTime);
        rbTime->setChecked(true);
        rbTimeClick();
    } else if (m_store.ValueUnits != 2 && !rbFrames->isChecked()) {
        const QSignalBlocker block(rbFrames);
        rbFrames->setChecked(true);
        rbFramesClick();
    }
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
    // A message box may stand in the middle of an operation on the document;
    // the copy waits until it is answered.
    if (!sbSave->isEnabled() || m_store.MessageBoxActive || !autoSaveDue(m_store, autoSave, current))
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

void TMainForm::connectSingleInstance(SingleInstance &instance)
{
    connect(&instance, &SingleInstance::activationRequested, this, [this] {
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
    });
    connect(&instance, &SingleInstance::fileHandedOver, this, &TMainForm::WMCopyData);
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
    const QString path = urls.constFirst().toLocalFile();
    QTimer::singleShot(0, this, [this, path] { AcceptFiles(path); });
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    const bool previous = m_store.ProgrammaticUpdate;
    m_store.ProgrammaticUpdate = true;
    reManualEditZone->viewport()->update();
    m_store.ProgrammaticUpdate = previous;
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
        m_store.ProgrammaticUpdate = true;
        QTextCursor cursor = reManualEditZone->textCursor();
        cursor.clearSelection();
        reManualEditZone->setTextCursor(cursor);
        m_store.ProgrammaticUpdate = false;
        return true;
    }
    m_store.ProgrammaticUpdate = false;

    if (key == Qt::Key_Q && modifiers == Qt::ControlModifier) {
        if (btnVerifyWritings->isEnabled())
            btnVerifyWritingsClick();
        return true;
    }
    if (key == Qt::Key_Menu && modifiers == Qt::NoModifier && m_store.DocumentLoaded) {
        reManualEditZone->ensureCursorVisible();
        const QRect caret = reManualEditZone->cursorRect();
        showPopupMenu(reManualEditZone, reManualEditZone->viewport()->mapToGlobal(caret.bottomLeft()));
        return true;
    }
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && m_store.DocumentLoaded) {
        // Shift turns the digit into its symbol on most layouts.
        if (key == Qt::Key_1 || key == Qt::Key_Exclam) {
            ForTheFirstPointMenu->trigger();
            return true;
        }
        if (key == Qt::Key_2 || key == Qt::Key_At) {
            ForTheSecondPointMenu->trigger();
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
    if (timingBoxEvent(watched, event))
        return true;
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
    if (isHoverControl(watched)) {
        auto *control = static_cast<QWidget *>(watched);
        if (type == QEvent::MouseButtonPress)
            ButtonMouseDown(control, static_cast<QMouseEvent *>(event)->button());
        else if (type == QEvent::MouseButtonRelease)
            ButtonMouseUp(control);
        return false;
    }
    if (type == QEvent::MouseButtonPress
        && (watched == centralWidget() || qobject_cast<QFrame *>(watched) || qobject_cast<QLabel *>(watched))
        && AllMouseDown(static_cast<QMouseEvent *>(event)))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- pressed-hand cursor

void TMainForm::ButtonMouseDown(QWidget *control, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    ButtonMouseUp(m_pressedControl);
    m_pressedControl = control;
    QApplication::setOverrideCursor(Qt::ClosedHandCursor);
    m_pressedCursorShown = true;
    const auto attach = [this](auto *hover) {
        m_pressedConnections.append(connect(hover, &std::remove_pointer_t<decltype(hover)>::OnMouseIn, this,
                                            &TMainForm::ButtonMouseIn));
        m_pressedConnections.append(connect(hover, &std::remove_pointer_t<decltype(hover)>::OnMouseOut, this,
                                            &TMainForm::ButtonMouseOut));
    };
    if (auto *bitButton = qobject_cast<TMyBitBtn *>(control))
        attach(bitButton);
    else if (auto *speedButton = qobject_cast<TMySpeedButton *>(control))
        attach(speedButton);
    else if (auto *checkBox = qobject_cast<TMyCheckBox *>(control))
        attach(checkBox);
}

void TMainForm::ButtonMouseUp(QWidget *)
{
    if (m_pressedCursorShown) {
        QApplication::restoreOverrideCursor();
        m_pressedCursorShown = false;
    }
    for (const QMetaObject::Connection &connection : std::as_const(m_pressedConnections))
        disconnect(connection);
    m_pressedConnections.clear();
    m_pressedControl = nullptr;
}

void TMainForm::ButtonMouseIn(QWidget *)
{
    if (!m_pressedCursorShown) {
        QApplication::setOverrideCursor(Qt::ClosedHandCursor);
        m_pressedCursorShown = true;
    }
}

void TMainForm::ButtonMouseOut(QWidget *)
{
    if (m_pressedCursorShown) {
        QApplication::restoreOverrideCursor();
        m_pressedCursorShown = false;
    }
}

// ---------------------------------------------------------------- popup menu

void TMainForm::PopupMenuPopup(QWidget *component)
{
    m_popupComponent = component;
    const bool clipboardText = !QApplication::clipboard()->text().isEmpty();
    if (component == reManualEditZone) {
        const bool loaded = m_store.DocumentLoaded;
        const bool selected = reManualEditZone->textCursor().hasSelection();
        PasteMenu->setEnabled(loaded && clipboardText);
        CutMenu->setEnabled(loaded && selected);
        CopyMenu->setEnabled(loaded && selected);
        DeleteMenu->setEnabled(loaded && selected);
        SelectAllMenu->setEnabled(loaded);
        PopupSeparator->setVisible(loaded);
        MarkTheLineNumberMenu->menuAction()->setVisible(loaded);
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(component)) {
        const bool selected = edit->hasSelectedText();
        PasteMenu->setEnabled(clipboardText);
        CutMenu->setEnabled(selected);
        CopyMenu->setEnabled(selected);
        DeleteMenu->setEnabled(selected);
        SelectAllMenu->setEnabled(!edit->text().isEmpty());
        PopupSeparator->setVisible(false);
        MarkTheLineNumberMenu->menuAction()->setVisible(false);
    }
}

void TMainForm::showPopupMenu(QWidget *component, const QPoint &globalPosition)
{
    PopupMenuPopup(component);
    PopupMenu->popup(globalPosition);
}

namespace {

// Runs the command on whichever control opened the popup: the editor or the
// search dialog's text box.
template <typename EditCommand, typename LineCommand>
void onPopupComponent(QWidget *component, EditCommand editCommand, LineCommand lineCommand)
{
    if (auto *edit = qobject_cast<QPlainTextEdit *>(component))
        editCommand(edit);
    else if (auto *line = qobject_cast<QLineEdit *>(component))
        lineCommand(line);
}

} // namespace

void TMainForm::CutMenuClick()
{
    onPopupComponent(m_popupComponent.data(), [](QPlainTextEdit *e) { e->cut(); }, [](QLineEdit *l) { l->cut(); });
}

void TMainForm::CopyMenuClick()
{
    onPopupComponent(m_popupComponent.data(), [](QPlainTextEdit *e) { e->copy(); }, [](QLineEdit *l) { l->copy(); });
}

void TMainForm::PasteMenuClick()
{
    onPopupComponent(m_popupComponent.data(), [](QPlainTextEdit *e) { e->paste(); }, [](QLineEdit *l) { l->paste(); });
}

void TMainForm::DeleteMenuClick()
{
    onPopupComponent(
        m_popupComponent.data(),
        [](QPlainTextEdit *e) {
            if (!e->isReadOnly())
                e->textCursor().removeSelectedText();
        },
        [](QLineEdit *l) { l->del(); });
}

void TMainForm::SelectAllMenuClick()
{
    onPopupComponent(m_popupComponent.data(), [](QPlainTextEdit *e) { e->selectAll(); },
                     [](QLineEdit *l) { l->selectAll(); });
}

// ---------------------------------------------------------------- video preview and language

void TMainForm::sbVideoPreviewClick()
{
    // The preview window comes with the video preview; until then the button
    // never stays down.
    if (!m_store.DocumentLoaded) {
        sbVideoPreview->setChecked(false);
        NoSubtitleNotice();
        return;
    }
    sbVideoPreview->setChecked(false);
}

void TMainForm::VideoPreviewMenuClick()
{
    if (!m_store.DocumentLoaded) {
        sbVideoPreview->setChecked(false);
        NoSubtitleNotice();
        return;
    }
    sbVideoPreview->setChecked(false);
}

void TMainForm::languageMenuClick(int index)
{
    QAction *item = LanguageMenus[size_t(index)];
    if (!item->isVisible())
        return;
    for (QAction *action : LanguageMenus)
        action->setChecked(false);
    item->setChecked(true);
}

} // namespace tolvane
