#pragma once

#include "options/AppSettings.h"
#include "widgets/TranslatableForm.h"

#include <QDialog>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace tolvane {

class FileTypeRegistry;
class InterfaceTexts;
class PlayerFontDialog;

// What the options dialog needs of the main window.
struct OptionsHost {
    std::function<bool()> editorWordWrap;
    // Toggles the editor's word wrap, keeping its text.
    std::function<void(bool)> setEditorWordWrap;
    // The editor's font, its colour being the text colour.
    std::function<FontSetting()> editorFont;
    // Gives the editor and its whole text the font, keeping the caret.
    std::function<void(const FontSetting &)> setEditorFont;
    // The stored settings changed: the engine takes them.
    std::function<void()> settingsStored;
    // The SubRip separator changed: the text and the point boxes show it.
    std::function<void(bool comma)> separatorChanged;
    std::function<void()> writeConfiguration;
};

// The options dialog: every setting of the editor, of saving and of SubRip
// times, and the subtitle file types the desktop opens with the program.
// Its controls show the settings in force; Apply puts theirs in force and
// writes the configuration; Close (or Esc) puts the controls back.
class TOptionsForm : public QDialog, public TranslatableForm {
    Q_OBJECT
public:
    TOptionsForm(AppSettings &settings, FileTypeRegistry &fileTypes, PlayerFontDialog &fontDialog,
                 OptionsHost host, const InterfaceTexts &texts, QWidget *parent = nullptr);

    void applyTexts() override;

    // The extensions whose boxes are checked.
    std::array<bool, 4> extensionBoxes() const;
    // The font the dialog holds (the editor's, until the font button or
    // Default changes it).
    FontSetting chosenFont() const;

    void OptionsChanged();
    void btnApplyClick();
    void btnDefaultClick();
    void btnCloseClick();
    void btnChooseFontClick();
    void btnChooseColourClick();

    QTabWidget *pcOptions = nullptr;
    QWidget *tsGeneral = nullptr;
    QWidget *tsSave = nullptr;
    QWidget *tsSubRip = nullptr;
    QPushButton *btnChooseFont = nullptr;
    QPushButton *btnChooseColour = nullptr;
    QLabel *FontSampleLabel = nullptr;
    QCheckBox *cbWordWrap = nullptr;
    QCheckBox *cbAdvancedAutomaticRepair = nullptr;
    QLabel *FallbackEncodingLabel = nullptr;
    QComboBox *cbFallbackEncoding = nullptr;
    QGroupBox *gbRegisteredTypes = nullptr;
    std::array<QCheckBox *, 4> cbExtensions{}; // txt, sub, srt, ssa
    QCheckBox *cbAutomaticallyRegister = nullptr;
    QCheckBox *cbAutomaticSave = nullptr;
    QLineEdit *eMinutes = nullptr;
    QLabel *MinutesLabel = nullptr;
    QLineEdit *eUndoSteps = nullptr;
    QLabel *UndoStepsLabel = nullptr;
    QLineEdit *eUndoMemory = nullptr;
    QLabel *UndoMemoryLabel = nullptr;
    QRadioButton *rbSaveSav = nullptr;
    QRadioButton *rbCommonSave = nullptr;
    QCheckBox *cbSaveBackup = nullptr;
    QGroupBox *rgTimeFormat = nullptr;
    QRadioButton *rbComma = nullptr;
    QRadioButton *rbDot = nullptr;
    QPushButton *btnApply = nullptr;
    QPushButton *btnDefault = nullptr;
    QPushButton *btnClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void FormShow();
    void cbAutomaticSaveClick();
    void cbExtensionClick();
    void eMinutesExit();
    void readAssociations();
    // The settings in force as the controls compare with them: the stored
    // ones with the editor's word wrap and font.
    AppSettings inForce() const;
    // The stored settings with what the controls show.
    AppSettings chosenSettings() const;
    void setChosenFont(const FontSetting &font);
    // The font button's font on the sample and the colour button.
    void showChosenFont();
    // Every control back to the setting in force.
    void restoreControls();

    AppSettings &m_settings;
    FileTypeRegistry &m_fileTypes;
    PlayerFontDialog &m_fontDialog;
    OptionsHost m_host;
    const InterfaceTexts &m_texts;
    std::array<bool, 4> m_associated{};
    bool m_fontChanged = false;
    bool m_settingDefaults = false;
};

} // namespace tolvane
