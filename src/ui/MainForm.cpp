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
#include "document/TextEncoding.h"
#include "document/TimeValues.h"
#include "layout/TextLayoutMeasurer.h"
#include "options/ConfigFile.h"
#include "options/FileTypeRegistry.h"
#include "options/PlayerFontSetting.h"
#include "preview/VideoPlayerForm.h"
#include "preview/VideoPreview.h"
#include "texts/InterfaceTexts.h"
#include "texttools/SearchForm.h"
#include "texttools/SmartWrapForm.h"
#include "timing/ValueBoxes.h"
#include "ui/CommandCatalogue.h"
#include "ui/EditorPopupMenu.h"
#include "ui/MainWindowCaptions.h"
#include "ui/MainWindowPanels.h"
#include "ui/MessageBoxDialogs.h"
#include "ui/SystemFileDialogs.h"
#include "ui/TimingPanels.h"
#include "ui/WidgetEditorZone.h"
#include "widgets/Captions.h"
#include "widgets/HoverControls.h"
#include "widgets/PanelControls.h"
#include "widgets/PlayerFontDialog.h"
#include "widgets/TextFileDialogs.h"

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
#include <QMimeData>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace tolvane {

namespace {

constexpr int TimerPeriodMs = 20;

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
    , m_openUrl(std::move(services.openUrl))
{
    setObjectName(QStringLiteral("MainForm"));
    m_dialogs = givenOrOwn<Dialogs, MessageBoxDialogs>(services.dialogs, m_ownDialogs, m_store, m_texts, this);
    m_files = givenOrOwn<SubtitleFileDialogs, SystemFileDialogs>(services.files, m_ownFiles, this, m_texts);
    m_textFiles = givenOrOwn<TextFileDialogs, SystemTextFileDialogs>(services.textFiles, m_ownTextFiles, this);
    m_playerFontDialog = givenOrOwn<PlayerFontDialog, SystemPlayerFontDialog>(services.playerFontDialog,
                                                                                m_ownPlayerFontDialog);
    m_fileTypes = givenOrOwn<FileTypeRegistry, NoFileTypes>(services.fileTypes, m_ownFileTypes);
    m_preview = std::make_unique<NoVideoPreview>();

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainPanel"));
    setCentralWidget(central);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 2, 6, 7);
    layout->setSpacing(4);

    createEditor();
    PopupMenu = new EditorPopupMenu(m_store, reManualEditZone, this);
    createCommands(central);
    layout->addWidget(reManualEditZone, 1);
    m_editor = new WidgetEditorZone(reManualEditZone, this);
    m_engine = std::make_unique<Engine>(Engine{m_store, m_settings, m_texts, *m_dialogs, *m_editor,
                                               services.videoProbe ? *services.videoProbe : noVideoProbe(),
                                               [this] { reinitializationShare(); }});
    m_timing = new TimingPanels(*m_engine, TimingPanelsHost{[this] { return now(); }, [this] { GetLocNr(); }},
                                central);
    createBottomPanels(central);
    EncodingLabel = new QLabel(this);
    EncodingLabel->setObjectName(QStringLiteral("EncodingLabel"));
    EncodingLabel->setTextFormat(Qt::PlainText);
    statusBar()->addPermanentWidget(EncodingLabel);
    m_settings.OfferAutoSavedCopy = true;

    defineForms();
    connectEditor();
    // The commands, the title and the status bar follow the facts.
    connect(&m_state, &WindowState::changed, this, &TMainForm::showFacts);
    applyTexts();
    applySettings();
    resetControls();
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
}

void TMainForm::createBottomPanels(QWidget *central)
{
    tolvane::createBottomPanels(*this, *m_timing, *m_commands, central);
    m_commands->follow(this, followingControls());
    takeCommandHandles();
    // The background, the panels and the labels move the window.
    central->installEventFilter(this);
    for (QFrame *panel : central->findChildren<QFrame *>(Qt::FindDirectChildrenOnly))
        panel->installEventFilter(this);
    for (QLabel *label : central->findChildren<QLabel *>())
        label->installEventFilter(this);
}

void TMainForm::connectEditor()
{
    connect(rbSubRip, &QRadioButton::clicked, this, &TMainForm::rbSubRipClick);
    connect(rbMicroDVD, &QRadioButton::clicked, this, &TMainForm::rbMicroDVDClick);
    connect(m_timing, &TimingPanels::documentChanged, this, [this] { noteDocument(DocumentEvent::Rewritten); });
    connect(m_timing->btnLoadFromVideoFile, &QPushButton::clicked, this, &TMainForm::btnLoadFromVideoFileClick);
    for (int i = 0; i < 10; ++i)
        connect(LanguageMenus[size_t(i)], &QAction::triggered, this, [this, i] { languageMenuClick(i); });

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
    defineOptionsForm();
}

namespace {

// A width the window's screen has room for; the layout's smallest width
// comes first.
int widthWithinScreen(const QWidget *window, int width)
{
    const QScreen *screen = window->screen();
    if (screen)
        width = std::min(width, screen->availableGeometry().width());
    return std::max(width, window->minimumSizeHint().width());
}

} // namespace

void TMainForm::fitWindowSize()
{
    // The window is as wide as its panels need side by side, within the
    // screen (narrower, they wrap), and a little higher for every dot per
    // inch above 96. Its smallest size is its layout's, which holds every
    // panel whole.
    const QScreen *screen = QApplication::primaryScreen();
    const double scale = screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
    const QSize hint = sizeHint();
    int height = std::max(hint.height(), int(std::lround(560 * scale)));
    if (screen)
        height = std::min(height, screen->availableGeometry().height());
    resize(widthWithinScreen(this, hint.width()), height);
    if (screen)
        setMaximumSize(screen->size() * 2);
}

// ---------------------------------------------------------------- texts

void TMainForm::applyTexts()
{
    m_commands->applyTexts(this, m_texts);
    applyCaptions(this, MainFormCaptions, m_texts);
    m_timing->applyUnitsTexts();
    m_store.ProgramCaption = m_texts.text(TextKey::T1);
    m_state.refresh();
}

namespace {

// The window as wide as its panels need with new captions, within the
// screen: a longer translation widens it, or wraps its panels, rather than
// clip them. The panels learn their new
// sizes from layout requests, posted one floor of the layout at a time, so
// the window measures itself again on a few later turns of the event loop.
void widenToHint(QWidget *window, int turns)
{
    const int needed = widthWithinScreen(window, window->sizeHint().width());
    if (window->width() < needed && !window->isMaximized())
        window->resize(needed, window->height());
    if (turns > 1)
        QTimer::singleShot(0, window, [window, turns] { widenToHint(window, turns - 1); });
}

} // namespace

void TMainForm::changeTexts(const std::function<void(InterfaceTexts &)> &read)
{
    read(m_texts);
    applyTexts();
    m_forms.applyTexts();
    if (m_videoPlayer)
        m_videoPlayer->applyTexts();
    // The window is as wide as its panels need with the new captions: a
    // longer translation widens it (or wraps them) rather than clip them.
    // The panels learn their new sizes from the layout requests the
    // captions posted.
    widenToHint(this, 5);
}

QString TMainForm::dialogTitle(TextKey menuKey, QStringView shortcut) const
{
    return titleBefore(m_texts.text(menuKey), shortcut);
}

void TMainForm::showFacts()
{
    m_commands->refresh(m_state.facts());
    QString title = m_store.ProgramCaption;
    if (m_store.DocumentLoaded)
        title += QStringLiteral(" - '") + QFileInfo(m_store.OpenFileName).fileName() + QLatin1Char('\'');
    setWindowTitle(title);
    EncodingLabel->setText(m_store.DocumentLoaded ? encodingName(m_store.Encoding) : QString());
}

// ---------------------------------------------------------------- settings

void TMainForm::applySettings()
{
    fillEngineSettings(m_appSettings, m_settings);
    reManualEditZone->setLineWrapMode(m_appSettings.WordWrap ? QPlainTextEdit::WidgetWidth
                                                             : QPlainTextEdit::NoWrap);
    applyEditorFont(m_appSettings.EditorFont);
    // The player font takes the stored one unless it is that font already:
    // what the file does not keep (underline, strike-out) stays.
    if (fontSettingFrom(m_playerFont) != m_appSettings.PlayerFont)
        m_playerFont = playerFontFrom(m_appSettings.PlayerFont);
}

void TMainForm::applyEditorFont(const FontSetting &fontSetting)
{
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
    m_appSettings.PlayerFont = fontSettingFrom(m_playerFont);
    WriteConfigFile(m_configFileName, configValuesFrom(m_appSettings));
}

// ---------------------------------------------------------------- the document shown

void TMainForm::noteDocument(DocumentEvent event)
{
    switch (event) {
    case DocumentEvent::Replaced:
        if (!m_store.DocumentLoaded) {
            reinitializationShare();
            return;
        }
        // A rate read from the video beside the document shows blue; any
        // other has not been confirmed for this document yet.
        if (m_store.FrameRateFromVideo)
            m_timing->showFrameRateFromVideo();
        else
            m_timing->setFrameRateBoxRed(true);
        showVerifiedDocument();
        return;
    case DocumentEvent::Verified:
        showVerifiedDocument();
        return;
    case DocumentEvent::Emptied:
        reinitializationShare();
        return;
    case DocumentEvent::Edited:
        m_state.documentEdited();
        return;
    case DocumentEvent::Rewritten:
    case DocumentEvent::TextLoaded:
        m_state.documentRewritten(event == DocumentEvent::Rewritten || fileExists(m_store.OpenFileName));
        m_preview->documentRewritten();
        return;
    case DocumentEvent::Renamed:
        m_state.refresh();
        return;
    case DocumentEvent::Saved:
        m_state.documentSaved();
        return;
    }
}

void TMainForm::showVerifiedDocument()
{
    m_state.documentShown();
    syncFormButtons();
    m_timing->syncValueUnits();
    m_timing->showTransformPoints();
    // The text was written again from the records.
    m_preview->documentRewritten();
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
    m_timing->resetControls();
    {
        const QSignalBlocker block(rbMicroDVD);
        rbMicroDVD->setChecked(true);
    }
}

// ---------------------------------------------------------------- document

void TMainForm::Reinitialization()
{
    const ProgrammaticUpdateScope update(m_store);
    reinitializeDocument(*m_engine);
}

void TMainForm::reinitializationShare()
{
    m_search.Reinitialization();
    m_goTo.Reinitialization();
    m_state.documentEmptied();
    resetControls();
    if (m_videoPlayer)
        m_videoPlayer->Reinitialization();
}

bool TMainForm::OpenFile()
{
    tolvane::OpenFile(*m_engine);
    noteDocument(DocumentEvent::Replaced);
    return m_store.DocumentLoaded;
}

bool TMainForm::TextInLines()
{
    if (!m_store.DocumentLoaded)
        return false;
    const bool passed = tolvane::TextInLines(*m_engine);
    noteDocument(DocumentEvent::Verified);
    return passed;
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
    // Open reads the file by the rule, whatever encoding was chosen for it
    // before.
    forgetChosenEncoding(m_store, m_store.OpenFileName);
    repaint();
    OpenFile();
}

bool TMainForm::SaveFileMenuClick()
{
    const bool proceed = tolvane::SaveFileMenuClick(*m_engine, *m_files);
    noteDocument(DocumentEvent::Saved);
    return proceed;
}

bool TMainForm::SaveFileAsMenuClick()
{
    const bool proceed = tolvane::SaveFileAsMenuClick(*m_engine, *m_files);
    noteDocument(DocumentEvent::Saved);
    return proceed;
}

void TMainForm::ReloadFileMenuClick()
{
    if (!tolvane::ReloadFileMenuClick(*m_engine))
        return;
    repaint();
    noteDocument(DocumentEvent::Replaced);
}

void TMainForm::ReopenEncodingFileMenuClick()
{
    if (!tolvane::ReopenWithEncodingMenuClick(*m_engine))
        return;
    repaint();
    noteDocument(DocumentEvent::Replaced);
}

void TMainForm::CloseFileMenuClick()
{
    if (!tolvane::CloseFileMenuClick(*m_engine, *m_files))
        noteDocument(DocumentEvent::Saved);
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
    noteDocument(m_store.TextEdited ? DocumentEvent::Rewritten : DocumentEvent::Renamed);
    m_timing->syncValueUnits();
}

void TMainForm::btnVerifyWritingsClick()
{
    TextInLines();
}

// ---------------------------------------------------------------- timer, drops, hand-over, close

void TMainForm::FormShow()
{
    buildLanguageMenu();
    // Shown, the panels have their final sizes: side by side if the screen
    // has room.
    widenToHint(this, 5);
    if (!m_appSettings.LastAccessedFolder.isEmpty())
        EnterFolderOrParent(m_appSettings.LastAccessedFolder);
    m_editor->colourAll(quint32(m_store.TextColour));
    // The program's own desktop entries follow where it is now, while one
    // of the types is associated. (The options dialog reads the settings in
    // force and the associations whenever it is shown.)
    std::array<bool, 4> associated{};
    for (size_t i = 0; i < HandledExtensions.size(); ++i)
        associated[i] = m_fileTypes->GetRegExt(HandledExtensions[i].toString());
    m_fileTypes->refreshOwnEntries(checkedExtensions(associated));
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
        noteDocument(DocumentEvent::Replaced);
}

void TMainForm::WMTimer(const QDateTime &current)
{
    if (m_firstTick) {
        m_firstTick = false;
        openCommandLineFile();
    }
    autoSaveTick(current);
    // The subtitle over the film follows on every tick, after the window's
    // own work, whether auto-save had anything to do or not.
    m_preview->overlayTick();
}

void TMainForm::autoSaveTick(const QDateTime &current)
{
    const AutoSaveSettings autoSave{m_appSettings.AutomaticSave, m_appSettings.AutomaticSaveMinutes,
                                    m_appSettings.AutoSaveWritesSavCopy ? 1 : 0};
    if (!m_state.holds(Fact::Unsaved | Fact::FileOnDisk) || !autoSaveDue(m_store, autoSave, current))
        return;
    // A question left on the screen must not keep the copy from being
    // written; a common save, which may ask questions of its own, waits
    // until the box is answered.
    if (m_store.MessageBoxActive && !autoSaveWritesCopy(m_store, autoSave.SaveType))
        return;

    QWidget *dialog = QApplication::activeModalWidget();
    QWidget *disabled = (dialog && dialog != this) ? dialog : this;
    disabled->setEnabled(false);
    const bool written = performAutoSave(*m_engine, *m_files, autoSave.SaveType, current);
    disabled->setEnabled(true);
    noteDocument(DocumentEvent::Saved);
    // Not over a box the user has yet to answer: a later interval tells.
    if (!written && !m_store.MessageBoxActive)
        reportUnwrittenSavCopy(*m_engine);
}

void TMainForm::AcceptFiles(const QString &path)
{
    if (tolvane::openDroppedFile(*m_engine, *m_files, path))
        noteDocument(DocumentEvent::Replaced);
    else
        noteDocument(DocumentEvent::Saved);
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
        noteDocument(DocumentEvent::Replaced);
    else
        noteDocument(DocumentEvent::Saved);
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
        noteDocument(DocumentEvent::Saved);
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
    m_store.Verified = false;
    noteDocument(DocumentEvent::Edited);
}

void TMainForm::reManualEditZoneSelectionChange()
{
    if (m_store.RecordCount < 1)
        return;
    GetLocNr();
    // The film follows the caret (not while the preview is the active
    // window: then the caret is following the film).
    m_preview->editorCaretMoved(m_store.CaretLine, m_seekByDoubleClick);
}

void TMainForm::reManualEditZoneDblClick()
{
    // A double click moves a playing film too.
    if (videoPreviewShowing()) {
        m_seekByDoubleClick = true;
        reManualEditZoneSelectionChange();
        m_seekByDoubleClick = false;
    }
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

bool TMainForm::videoPreviewShowing()
{
    return m_preview->isShowing();
}

void TMainForm::setPreview(std::unique_ptr<VideoPreview> preview)
{
    m_videoPlayer = nullptr;
    m_preview = preview ? std::move(preview) : std::make_unique<NoVideoPreview>();
    m_state.setPreviewShown(m_preview->isShowing());
}


} // namespace tolvane
