#include "ui/MainForm.h"

#include "commands/FileCommands.h"
#include "commands/FolderEntry.h"
#include "commands/OpenFile.h"
#include "commands/VerificationCycle.h"
#include "document/DocumentStore.h"
#include "document/FileNames.h"
#include "document/LineLocation.h"
#include "document/NoSubtitleNotice.h"
#include "document/RecordWriter.h"
#include "document/StoreScopes.h"
#include "document/TextEncoding.h"
#include "options/ConfigFile.h"
#include "options/FileTypeRegistry.h"
#include "options/PlayerFontSetting.h"
#include "preview/VideoPlayerForm.h"
#include "preview/VideoPreview.h"
#include "texts/InterfaceTexts.h"
#include "texttools/SearchForm.h"
#include "texttools/SmartWrapForm.h"
#include "history/DocumentHistory.h"
#include "ui/CheckAllDock.h"
#include "ui/CommandCatalogue.h"
#include "ui/EditorPopupMenu.h"
#include "ui/MainWindowCaptions.h"
#include "ui/MainWindowPanels.h"
#include "ui/MessageBoxDialogs.h"
#include "ui/ModalFileDialogs.h"
#include "ui/SystemFileDialogs.h"
#include "ui/TimingPanels.h"
#include "ui/WidgetEditorZone.h"
#include "ui/WindowStatusBar.h"
#include "widgets/Captions.h"
#include "widgets/HoverControls.h"
#include "widgets/PlayerFontDialog.h"
#include "widgets/TextFileDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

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
    m_dialogs = givenOrOwn<Dialogs, MessageBoxDialogs>(services.dialogs, m_ownDialogs, m_store, m_modal, m_texts,
                                                       this);
    m_files = givenOrOwn<SubtitleFileDialogs, SystemFileDialogs>(services.files, m_ownFiles, this, m_texts);
    m_saveDialogs = std::make_unique<ModalFileDialogs>(*m_files, m_modal);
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
    PopupMenu = new EditorPopupMenu(m_state, reManualEditZone, this);
    createCommands(central);
    layout->addWidget(reManualEditZone, 1);
    m_editor = new WidgetEditorZone(reManualEditZone, this);
    m_engine = std::make_unique<Engine>(Engine{m_store, m_settings, m_texts, *m_dialogs, *m_editor,
                                               services.videoProbe ? *services.videoProbe : noVideoProbe(),
                                               [this] { reinitializationShare(); }});
    m_timing = new TimingPanels(*m_engine,
                                TimingPanelsHost{[this] { return now(); }, [this] { GetLocNr(); },
                                                 [this](const char *name, QWidget *parent) {
                                                     return m_commands->timingButton(name, parent);
                                                 }},
                                central);
    createBottomPanels(central);
    createHistory();
    EncodingLabel = new QLabel(this);
    EncodingLabel->setObjectName(QStringLiteral("EncodingLabel"));
    EncodingLabel->setTextFormat(Qt::PlainText);
    statusBar()->addPermanentWidget(EncodingLabel);
    new WindowStatusBar(statusBar(), *m_editor, m_store, m_settings, m_texts, m_state, this);
    m_checkAll = new CheckAllDock(*this);
    addDockWidget(Qt::BottomDockWidgetArea, m_checkAll);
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

void TMainForm::createBottomPanels(QWidget *central)
{
    tolvane::createBottomPanels(*this, *m_timing, *m_commands, central);
    m_commands->follow(this, followingControls());
    m_commands->bindKeys(this);
    connect(m_timing, &TimingPanels::documentChanged, this, [this] { noteDocument(DocumentEvent::Rewritten); });
    takeCommandHandles();
    // The background, the panels and the labels move the window.
    central->installEventFilter(this);
    for (QFrame *panel : central->findChildren<QFrame *>(Qt::FindDirectChildrenOnly))
        panel->installEventFilter(this);
    for (QLabel *label : central->findChildren<QLabel *>())
        label->installEventFilter(this);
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
    m_checkAll->applyTexts();
    m_timing->applyUnitsTexts();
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
    QString title = m_texts.text(TextKey::ProgramTitle);
    if (m_store.DocumentLoaded)
        title += QStringLiteral(" - '") + QFileInfo(m_store.OpenFileName).fileName() + QLatin1Char('\'');
    setWindowTitle(title);
    EncodingLabel->setText(m_store.DocumentLoaded ? encodingName(m_store.Encoding) : QString());
}

// ---------------------------------------------------------------- settings

void TMainForm::applySettings()
{
    takeStoredSettings();
    reManualEditZone->setLineWrapMode(m_appSettings.WordWrap ? QPlainTextEdit::WidgetWidth
                                                             : QPlainTextEdit::NoWrap);
    applyEditorFont(m_appSettings.EditorFont);
    // The player font takes the stored one unless it is that font already:
    // what the file does not keep (underline, strike-out) stays.
    if (fontSettingFrom(m_playerFont) != m_appSettings.PlayerFont)
        m_playerFont = playerFontFrom(m_appSettings.PlayerFont);
}

void TMainForm::takeStoredSettings()
{
    fillEngineSettings(m_appSettings, m_settings);
    m_history->setLimits(qint64(m_appSettings.UndoMemoryMB) << 20, m_appSettings.UndoSteps);
}

void TMainForm::applyEditorFont(const FontSetting &fontSetting)
{
    QFont font(fontSetting.Name.isEmpty() ? QStringLiteral("Arial") : fontSetting.Name);
    font.setPointSize(std::max(1, fontSetting.Size));
    font.setBold(isBold(fontSetting.Style));
    font.setItalic(isItalic(fontSetting.Style));
    reManualEditZone->setFont(font);
    m_settings.TextColour = fontSetting.Colour;
    m_editor->colourAll(quint32(m_settings.TextColour));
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
    m_appSettings.EditorFont.Colour = m_settings.TextColour;
    m_appSettings.PlayerFont = fontSettingFrom(m_playerFont);
    WriteConfigFile(m_configFileName, configValuesFrom(m_appSettings));
}

// ---------------------------------------------------------------- the document shown

void TMainForm::noteDocument(DocumentEvent event)
{
    recordStep(event);
    switch (event) {
    case DocumentEvent::Replaced:
        m_checkAll->clear();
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
    showDocumentForm();
}

void TMainForm::showDocumentForm()
{
    syncFormButtons();
    m_timing->syncValueUnits();
    m_timing->showTransformPoints();
    // The text was written again from the records.
    m_preview->documentRewritten();
}

void TMainForm::syncFormButtons()
{
    // The engine ran the click handlers; the buttons only show the outcome.
    showFormButton(m_store.CheckedFormButton);
}

void TMainForm::showFormButton(TimingBase base)
{
    QAbstractButton *checked = m_commands->button(base == TimingBase::Times ? "rbSubRip" : "rbMicroDVD");
    const QSignalBlocker block(checked);
    checked->setChecked(true);
}

void TMainForm::resetControls()
{
    m_timing->resetControls();
    showFormButton(TimingBase::Frames);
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
    m_checkAll->clear();
    resetControls();
    if (m_videoPlayer)
        m_videoPlayer->Reinitialization();
}

bool TMainForm::openNamedFile()
{
    tolvane::OpenFile(*m_engine);
    noteDocument(DocumentEvent::Replaced);
    return m_store.DocumentLoaded;
}

bool TMainForm::btnVerifyWritingsClick()
{
    if (!m_store.DocumentLoaded)
        return false;
    const bool passed = tolvane::TextInLines(*m_engine);
    noteDocument(DocumentEvent::Verified);
    return passed;
}

void TMainForm::GetLocNr()
{
    m_editor->caretLineColumn(m_store.CaretLine, m_store.CaretColumn);
}

void TMainForm::GoToLocNr(int line, int column, bool highlight)
{
    if (m_store.LineHighlighted && isVisible() && line > 0 && line <= m_editor->lineCount()) {
        if (QWidget *verify = m_commands->button("btnVerifyWritings"); verify->isEnabled())
            verify->setFocus();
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

// ---------------------------------------------------------------- timer, drops, hand-over, close

void TMainForm::FormShow()
{
    buildLanguageMenu();
    // Shown, the panels have their final sizes: side by side if the screen
    // has room.
    widenToHint(this, 5);
    if (!m_appSettings.LastAccessedFolder.isEmpty())
        EnterFolderOrParent(m_appSettings.LastAccessedFolder);
    m_editor->colourAll(quint32(m_settings.TextColour));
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
