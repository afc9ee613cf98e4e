#pragma once

#include "document/Dialogs.h"
#include "document/Engine.h"
#include "document/PlayerFont.h"
#include "document/Settings.h"
#include "document/SubtitleKind.h"
#include "languages/LanguageList.h"
#include "options/AppSettings.h"
#include "texts/TextKey.h"
#include "texttools/DisplayTime.h"
#include "texttools/GoToRecord.h"
#include "texttools/SearchWords.h"
#include "timing/TransformPoints.h"
#include "ui/FormRegistry.h"
#include "ui/WindowState.h"
#include "widgets/ModalState.h"
#include "widgets/StandardDialogLanguage.h"
#include "widgets/SubtitleFileDialogs.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTimer;

namespace tolvane {

class CheckAllDock;
class CommandCatalogue;
struct CommandDeclaration;
class DocumentHistory;
class DocumentStore;
class EditorPopupMenu;
class FileTypeRegistry;
class WidgetEditorZone;
class InterfaceTexts;
class PlayerFontDialog;
class TMyBitBtn;
class TMyCheckBox;
class TMyRichEdit;
class TextFileDialogs;
class TimingPanels;
class TMySpeedButton;
class VideoPreview;
class TVideoPlayerForm;

// What the window is given from outside; every member may stay empty.
struct MainFormServices {
    Dialogs *dialogs = nullptr;       // default: the window's message boxes
    SubtitleFileDialogs *files = nullptr; // default: the system's file dialogs
    std::function<QDateTime()> clock; // default: the current time
    TextFileDialogs *textFiles = nullptr; // default: the system's, for "Load\Save text"
    PlayerFontDialog *playerFontDialog = nullptr; // default: the system's font dialog
    const VideoProbe *videoProbe = nullptr; // default: no video reader
    FileTypeRegistry *fileTypes = nullptr; // default: no desktop associations
    std::function<void(const QUrl &)> openUrl = {}; // default: the desktop's handler of the address
};

// What a command reports of the document, the one way the window's facts
// and boxes learn of it.
enum class DocumentEvent {
    Replaced,   // opened, reloaded, reopened, handed over (or the opening failed)
    Verified,   // the verification cycle ran on the editor's text
    Emptied,    // reinitialised
    Edited,     // the user typed
    Rewritten,  // an operation rewrote the records and the text
    TextLoaded, // a loaded text rewrote it, whether the file is on disk or not
    Renamed,    // its name or form changed
    Saved,      // a save ran, or a question kept the document
};

// The program's main window: the editor zone with the subtitle text, the
// tool buttons and menus that start every command, the panels of the
// timing and text operations. Its commands run the engine's operations and
// report what they did to the document through noteDocument(); the enabled
// states, the title and the status bar follow from the window's facts.
class TMainForm : public QMainWindow, public TranslatableForm {
    Q_OBJECT

public:
    TMainForm(DocumentStore &store, AppSettings &appSettings, InterfaceTexts &texts,
              MainFormServices services = {}, QWidget *parent = nullptr);
    ~TMainForm() override;

    // Start-up: the file named on the command line (opened by the first
    // timer tick) and the configuration file written on close (none: the
    // configuration is not written).
    void setCommandLineFile(const QString &path) { m_commandLineFile = path; }
    void setConfigFileName(const QString &path) { m_configFileName = path; }
    // A second start brings the window to the front and hands over its file
    // (WMCopyData).
    void bringToFront();
    // Applies the settings to the editor and the engine (after the
    // configuration was read, and after the options change).
    void applySettings();
    // Captions, hints and menu texts from the interface-text table.
    void applyTexts() override;
    // The one way the language changes: read fills the interface texts, then
    // the window and every dialog made so far take them.
    void changeTexts(const std::function<void(InterfaceTexts &)> &read);

    // The Language menu (MainFormLanguage.cpp): the folders its language
    // files are looked for in, in order (none: only the built-in English),
    // read when the window is first shown.
    void setLanguageFolders(const QStringList &folders) { m_languageFolders = folders; }
    const QList<Language> &languages() const { return m_languages; }
    void ChangeLanguage(const QString &Name);
    void UncheckAll();
    void AboutMenuClick();

    // Operations of the document with the window's share.
    // Opens the file OpenFileName names; the verification cycle runs.
    bool openNamedFile();
    // Verifies the editor's text into the records.
    bool btnVerifyWritingsClick();
    void Reinitialization();
    void noteDocument(DocumentEvent event);
    WindowState &facts() { return m_state; }
    // The commands' controls, by their object names.
    CommandCatalogue &commands() { return *m_commands; }
    void GetLocNr();
    void GoToLocNr(int line, int column, bool highlight);
    bool GoToLine(int record);
    void NoSubtitleNotice();
    void SaveConfiguration();

    // Commands.
    void OpenFileMenuClick();
    bool SaveFileMenuClick(); // returns SaveProceed
    bool SaveFileAsMenuClick();
    void ReloadFileMenuClick();
    void ReopenEncodingFileMenuClick();
    void CloseFileMenuClick();
    void ExitProgramMenuClick();
    void rbSubRipClick();
    void rbMicroDVDClick();
    void OptionsMenuClick();
    void sbVideoPreviewClick();

    // The history of changes (MainFormHistory.cpp). A command runs through
    // runCommand, which names the step it makes.
    void runCommand(const CommandDeclaration &command);
    void UndoMenuClick();
    void RedoMenuClick();
    // "Undo Smart wrap": the item's text with the step it would take.
    QString historyCaption(bool undo) const;
    DocumentHistory &history() { return *m_history; }

    // Search, "Load\Save text" and the go-to dialogs (MainFormSearchAndGoTo.cpp).
    void SearchMenuClick();
    void SearchAgainMenuClick();
    void SearchWords();
    void LoadSaveTextMenuClick();
    void GoToLineMenuClick();
    void GoToTimeMenuClick();
    void GoToFrameMenuClick();
    SearchState &searchState() { return m_search; }

    // Timer services, drops and the hand-over of a second instance.
    void WMTimer(const QDateTime &now);
    void AcceptFiles(const QString &path);
    void WMCopyData(const QString &path);
    bool FormCloseQuery();

    bool videoPreviewShowing();
    // The long-lived dialogs, and what the window keeps for the whole run:
    // the video preview (none until one is given) and the font subtitles are
    // drawn and measured with, read from and written to the configuration.
    FormRegistry &forms() { return m_forms; }
    VideoPreview &preview() { return *m_preview; }
    void setPreview(std::unique_ptr<VideoPreview> preview);
    // The preview window, made on its first use; it then is the preview.
    TVideoPlayerForm &videoPlayer();
    void btnLoadFromVideoFileClick();
    PlayerFont &playerFont() { return m_playerFont; }
    TimingPanels *timingPanels() const { return m_timing; }
    Engine &engine() { return *m_engine; }
    AppSettings &appSettings() { return m_appSettings; }
    SubtitleFileDialogs &fileDialogs() { return *m_files; }
    // Set while a modal message box or file dialog of the window is up.
    ModalState &modalState() { return m_modal; }
    // The display-time points the last OK confirmed, kept for the whole run.
    DisplayTimeSettings &displayTimeSettings() { return m_displayTimeSettings; }
    WidgetEditorZone &editorZone() { return *m_editor; }
    // The list of "Check all", docked under the editor.
    CheckAllDock &checkAllDock() { return *m_checkAll; }
    bool firstTickPending() const { return m_firstTick; }

    // Handles on controls the catalogue made, kept for the window tests,
    // which drive the controls by these names; the window's own code asks
    // the catalogue (commands()).
    // Tool bar.
    TMySpeedButton *sbLoadFile = nullptr;
    TMySpeedButton *sbSave = nullptr;
    TMySpeedButton *sbSaveAs = nullptr;
    TMySpeedButton *sbReload = nullptr;
    TMySpeedButton *sbCloseFile = nullptr;
    TMySpeedButton *sbSearch = nullptr;
    TMySpeedButton *sbGoToLine = nullptr;
    TMySpeedButton *sbGoToTime = nullptr;
    TMySpeedButton *sbGoToFrame = nullptr;
    TMySpeedButton *sbVideoPreview = nullptr;
    QFrame *tpConnectionRect = nullptr;
    TMySpeedButton *sbOptions = nullptr;
    TMySpeedButton *sbAbout = nullptr;

    TMyRichEdit *reManualEditZone = nullptr;

    TMyBitBtn *btnVerifyWritings = nullptr;

    QFrame *tpSaveAsType = nullptr;
    QLabel *SaveAsTypeLabel = nullptr;
    // The document's encoding at the status bar's right, so a user sees why
    // letters may look wrong (the title is the program's and the file's).
    QLabel *EncodingLabel = nullptr;
    QRadioButton *rbMicroDVD = nullptr;
    QRadioButton *rbSubRip = nullptr;

    QFrame *tpAdditionalCommands = nullptr;
    TMyBitBtn *btnDisplayTime = nullptr;
    TMyBitBtn *btnSplitSubtitle = nullptr;
    TMyBitBtn *btnSmartWrap = nullptr;
    TMyBitBtn *btnRemoveComments = nullptr;

    // Main menu.
    QMenu *FileMenu = nullptr;
    QAction *OpenFileMenu = nullptr;
    QAction *SaveFileMenu = nullptr;
    QAction *SaveFileAsMenu = nullptr;
    QAction *ReloadFileMenu = nullptr;
    QAction *ReopenEncodingFileMenu = nullptr;
    QAction *CloseFileMenu = nullptr;
    QAction *ExitProgramMenu = nullptr;
    QAction *LoadSaveTextMenu = nullptr;
    QAction *SearchMenu = nullptr;
    QAction *SearchAgainMenu = nullptr;
    QAction *GoToLineMenu = nullptr;
    QAction *GoToTimeMenu = nullptr;
    QAction *GoToFrameMenu = nullptr;
    QAction *VideoPreviewMenu = nullptr;
    QAction *OptionsMenu = nullptr;
    QMenu *LanguageMenu = nullptr;
    std::array<QAction *, 10> LanguageMenus{};
    QAction *AboutMenu = nullptr;

    // Popup menu of the editor (and of the search dialog's text box).
    EditorPopupMenu *PopupMenu = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void createEditor();
    void createCommands(QWidget *central);
    void createBottomPanels(QWidget *central);
    void createLanguageMenu();
    void takeCommandHandles();
    void connectEditor();
    void defineForms();
    void fitWindowSize();
    void FormShow();

    // The window's share of the verification cycle and of emptying: the
    // boxes and buttons that show the document.
    void showVerifiedDocument();
    // The form buttons, the boxes' units, the transform's points and the
    // preview follow the document's text and records.
    void showDocumentForm();
    void reinitializationShare();
    void resetControls();
    void syncFormButtons();
    // Checks the form button of base; the other one of the pair unchecks.
    void showFormButton(TimingBase base);
    void formButtonClicked(TimingBase target);
    void showFacts();

    void openCommandLineFile();
    void autoSaveTick(const QDateTime &current);
    bool dialogWindowOpen() const;
    QDateTime now() const;
    QString dialogTitle(TextKey menuKey, QStringView shortcut) const;

    void reManualEditZoneChange();
    void reManualEditZoneSelectionChange();
    void reManualEditZoneDblClick();
    bool reManualEditZoneKeyDown(QKeyEvent *event);
    void reManualEditZoneMouseDown(QMouseEvent *event);
    bool reManualEditZoneWheel(QWheelEvent *event);
    bool AllMouseDown(QMouseEvent *event);
    enum class GoToKind { Line, Time, Frame };
    void goToCommand(GoToKind kind);
    void languageMenuClick(int index);
    // The options dialog's share of the window (MainFormOptions.cpp).
    void defineOptionsForm();
    void setEditorWordWrap(bool on);
    void applyEditorFont(const FontSetting &font);
    // The engine and the history take the settings stored.
    void takeStoredSettings();
    void setEditorFont(const FontSetting &font);
    FontSetting editorFont() const;
    void separatorChanged(bool comma);
    // The history's share of a change the window was told of.
    void createHistory();
    void recordStep(DocumentEvent event);
    void showHistory();
    void showRestoredDocument();
    // A film's rate was taken: the records it rescaled are a step.
    void recordRateStep();
    // The name of the step a change makes without a command that names it.
    TextKey stepName(DocumentEvent event) const;
    void buildLanguageMenu();

    DocumentStore &m_store;
    AppSettings &m_appSettings;
    InterfaceTexts &m_texts;
    Settings m_settings;
    ModalState m_modal; // before the dialogs that hold it
    std::unique_ptr<Dialogs> m_ownDialogs;
    std::unique_ptr<SubtitleFileDialogs> m_ownFiles;
    Dialogs *m_dialogs = nullptr;
    SubtitleFileDialogs *m_files = nullptr;
    // The save dialog of m_files as the file commands get it: the modal
    // flag set while it is up.
    std::unique_ptr<FileDialogs> m_saveDialogs;
    std::function<QDateTime()> m_clock;
    WidgetEditorZone *m_editor = nullptr;
    std::unique_ptr<Engine> m_engine;
    FormRegistry m_forms{this};
    WindowState m_state{m_store};
    std::unique_ptr<CommandCatalogue> m_commands;
    std::unique_ptr<DocumentHistory> m_history;
    // The step the command running makes, named by its declaration.
    std::optional<TextKey> m_step;
    TimingPanels *m_timing = nullptr;
    CheckAllDock *m_checkAll = nullptr;
    DisplayTimeSettings m_displayTimeSettings;
    SearchState m_search;
    GoToState m_goTo;
    std::unique_ptr<TextFileDialogs> m_ownTextFiles;
    TextFileDialogs *m_textFiles = nullptr;
    std::unique_ptr<PlayerFontDialog> m_ownPlayerFontDialog;
    PlayerFontDialog *m_playerFontDialog = nullptr;
    std::unique_ptr<VideoPreview> m_preview;
    TVideoPlayerForm *m_videoPlayer = nullptr; // the preview when it is the window
    // The window's side of a video's rate adopted by the preview or by
    // "Load from video file": the rate box and the point boxes.
    void showAdoptedFrameRate(double oldRate);
    PlayerFont m_playerFont;
    bool m_seekByDoubleClick = false; // SeekByDoubleClick
    std::unique_ptr<FileTypeRegistry> m_ownFileTypes;
    FileTypeRegistry *m_fileTypes = nullptr;

    QTimer *m_timer = nullptr;
    int m_wheelRemainder = 0;

    QStringList m_languageFolders;
    QList<Language> m_languages;
    StandardDialogLanguage m_standardDialogs;
    std::function<void(const QUrl &)> m_openUrl;

    QString m_commandLineFile;
    QString m_configFileName;
    bool m_shown = false;
    bool m_firstTick = false;
};

} // namespace tolvane
