#pragma once

#include "texttools/SmartWrap.h"
#include "widgets/ButtonDialog.h"
#include "widgets/TranslatableForm.h"

#include <QPointer>
#include <QSize>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tolvane {

class Dialogs;
class InterfaceTexts;
class PlayerFontDialog;
class TMyBitBtn;

// The settings of smart wrap: by display width (the chosen resolution, the
// share of its width a line may take, the player font) or by a number of
// characters. Made once and kept, so that its values stay from one run of
// the command to the next. The two number boxes follow the rules of
// SmartWrapBoxes; their errors go through the window's dialogs.
class TSmartWrapForm : public ButtonDialog, public TranslatableForm {
    Q_OBJECT
public:
    // screenSize: the screen's resolution in device pixels, added to the
    // list and chosen when the list does not hold it.
    TSmartWrapForm(const InterfaceTexts &texts, Dialogs &dialogs, PlayerFont &playerFont,
                   PlayerFontDialog &fontDialog, QSize screenSize, QWidget *parent = nullptr);

    // The resolution of the screen the window is on, in device pixels.
    static QSize currentScreenSize(const QWidget *window);

    void applyTexts() override;

    // What the command is to do with the values in the boxes; a box's text
    // that its check would correct counts as corrected.
    SmartWrapSettings settings() const;

    QRadioButton *cbByDisplayResolution = nullptr;
    QRadioButton *rbByNumbers = nullptr;
    QLineEdit *eNumber = nullptr;
    QGroupBox *gbDisplayResolutionRect = nullptr;
    QComboBox *cbChooseResolution = nullptr;
    QLabel *DisplayZoneLabel = nullptr;
    QLineEdit *eProcent = nullptr;
    QLabel *ProcentLabel = nullptr;
    TMyBitBtn *btnChooseFont = nullptr;
    TMyBitBtn *btnOK = nullptr;
    TMyBitBtn *btnCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void cbByDisplayResolutionClick();
    void rbByNumbersClick();
    void setMethodControls();
    bool eNumberKeyPress(char16_t Key);
    bool eProcentKeyPress(char16_t Key);
    void eNumberExit();
    void eProcentExit();
    void btnChooseFontClick();

    const InterfaceTexts &m_texts;
    Dialogs &m_dialogs;
    PlayerFont &m_playerFont;
    PlayerFontDialog &m_fontDialog;
};

} // namespace tolvane
