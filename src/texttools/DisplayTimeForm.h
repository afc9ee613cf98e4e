#pragma once

#include "texttools/DisplayTime.h"
#include "widgets/TranslatableForm.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace tolvane {

class InterfaceTexts;
class TMyBitBtn;

// The two points of the display time: "At N character(s) display T sec."
// on two rows. Made for one run of the command. The fields change a
// working copy of the settings; OK is enabled only while that copy is
// valid, and settings() hands it to the command after OK.
class TDisplayTimeForm : public QDialog, public TranslatableForm {
    Q_OBJECT
public:
    // confirmed: the settings the last OK left; decimalSeparator: how the
    // times are shown.
    TDisplayTimeForm(const InterfaceTexts &texts, const DisplayTimeSettings &confirmed, double frameRate,
                     QChar decimalSeparator, QWidget *parent = nullptr);

    void applyTexts() override;

    const DisplayTimeSettings &settings() const { return m_working; }

    QLabel *AtLabel1 = nullptr;
    QLineEdit *eFirstNumber = nullptr;
    QLabel *CharactersLabel1 = nullptr;
    QLabel *DisplayLabel1 = nullptr;
    QLineEdit *eFirstTime = nullptr;
    QLabel *SecLabel1 = nullptr;
    QLabel *AtLabel2 = nullptr;
    QLineEdit *eSecondNumber = nullptr;
    QLabel *CharactersLabel2 = nullptr;
    QLabel *DisplayLabel2 = nullptr;
    QLineEdit *eSecondTime = nullptr;
    QLabel *SecLabel2 = nullptr;
    TMyBitBtn *btnOK = nullptr;
    TMyBitBtn *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void FormActivate();
    void eFirstNumberChange();
    void eSecondNumberChange();
    void eFirstTimeChange();
    void eSecondTimeChange();
    void eFirstTimeExit();
    void eSecondTimeExit();
    void numberChange(QLineEdit *field, int &value);
    void timeChange(QLineEdit *field, double &value);
    void enableOK();

    const InterfaceTexts &m_texts;
    DisplayTimeSettings m_confirmed;
    DisplayTimeSettings m_working;
    double m_frameRate;
    QChar m_separator;
};

} // namespace tolvane
