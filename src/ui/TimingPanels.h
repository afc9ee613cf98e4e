#pragma once

#include "timing/FrameRateBoxes.h"
#include "timing/TransformPoints.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tolvane {

class DocumentStore;
class InterfaceTexts;
class TMyBitBtn;
class TMyCheckBox;
struct Engine;
struct Settings;

// What the timing panels need of the window that holds them.
struct TimingPanelsHost {
    std::function<QDateTime()> now;  // the window's clock, for the no-subtitle notice
    std::function<void()> getLocNr;  // puts the caret's line and column into the store
    // The button of a declared command, which runs it (none: a plain button).
    std::function<TMyBitBtn *(const char *name, QWidget *parent)> commandButton;
};

// The main window's timing panels: the factor and amount boxes with their
// buttons and the unit of the values; the film's rate; the two-point
// transform with its point and line boxes and the change of the subtitle's
// rate. It builds the panels as children of parent for the window to place,
// ties each box to the rules of timing/ and tells the window when an
// operation changed the document. The handlers keep their names.
class TimingPanels : public QObject {
    Q_OBJECT

public:
    TimingPanels(Engine &engine, TimingPanelsHost host, QWidget *parent);

    // The window's share of the document's state.
    void resetControls();
    void applyUnitsTexts();
    void showTransformPoints();
    void syncValueUnits();
    // Red: a rate chosen by hand; blue: the rate read from the video.
    void setFrameRateBoxRed(bool red);
    // The film's rate box shows FrameRate as read from a video: blue.
    void showFrameRateFromVideo();

    // The handlers of the panels. A key handler clears Key to swallow the key.
    void rbFramesClick();
    void rbTimeClick();
    void eMultiplyValueKeyPress(char16_t &Key);
    void eMultiplyValueChange();
    void eMultiplyValueExit();
    void btnMultiplyClick();
    void eIncreaseDecreaseValueKeyPress(char16_t &Key);
    void eIncreaseDecreaseValueChange();
    void eIncreaseDecreaseValueExit();
    void btnIncreaseClick();
    void btnDecreaseClick();
    void eFirstPointKeyPress(char16_t &Key);
    void eSecondPointKeyPress(char16_t &Key);
    void eFirstPointChange();
    void eSecondPointChange();
    void eFirstPointExit();
    void eSecondPointExit();
    void eFirstLineKeyPress(char16_t &Key);
    void eSecondLineKeyPress(char16_t &Key);
    void eFirstLineExit();
    void eSecondLineExit();
    void ForTheFirstPointMenuClick();
    void ForTheSecondPointMenuClick();
    void btnTransformClick();
    void cbChooseFrameRateKeyPress(char16_t &Key);
    void cbChooseFrameRateChange();
    void cbChooseFrameRateExit();
    void cbChangeFrameRateKeyPress(char16_t &Key);
    void cbChangeFrameRateChange();
    void cbChangeFrameRateExit();
    void btnChangeFrameRateClick();

    // Multiply and shift, and the unit of the values.
    QFrame *tpManualModifications = nullptr;
    QLabel *ManualModificationsLabel = nullptr;
    QLineEdit *eMultiplyValue = nullptr;
    QLineEdit *eIncreaseDecreaseValue = nullptr;
    TMyBitBtn *btnMultiply = nullptr;
    TMyBitBtn *btnIncrease = nullptr;
    TMyBitBtn *btnDecrease = nullptr;
    QFrame *tpChooseDisplay = nullptr;
    QRadioButton *rbFrames = nullptr;
    QRadioButton *rbTime = nullptr;

    // The film's rate.
    QFrame *tpFrameRate = nullptr;
    QLabel *FrameRateLabel = nullptr;
    QComboBox *cbChooseFrameRate = nullptr;
    TMyBitBtn *btnLoadFromVideoFile = nullptr;

    // Two-point transform and the change of the subtitle's rate.
    QFrame *tpAutomaticModifications = nullptr;
    QLabel *AutomaticModificationsLabel = nullptr;
    QLabel *Text1Label = nullptr;
    QLabel *Text2Label = nullptr;
    QLabel *Text3Label = nullptr;
    QLabel *Text4Label = nullptr;
    QLineEdit *eFirstLine = nullptr;
    QLineEdit *eSecondLine = nullptr;
    QLineEdit *eFirstPoint = nullptr;
    QLineEdit *eSecondPoint = nullptr;
    QLabel *Units1Label = nullptr;
    QLabel *Units2Label = nullptr;
    TMyBitBtn *btnTransform = nullptr;
    TMyCheckBox *cbEntire = nullptr;
    QLabel *ChangeFrameRateLabel = nullptr;
    QComboBox *cbChangeFrameRate = nullptr;
    QLabel *FrameRateUnitsLabel = nullptr;
    TMyBitBtn *btnChangeFrameRate = nullptr;

signals:
    // An operation ran on the document (it may have changed it).
    void documentChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createPanels(QWidget *parent);
    TMyBitBtn *commandButton(const char *name, QWidget *parent) const;
    void connectPanels();
    bool timingBoxEvent(QObject *watched, QEvent *event);
    QLineEdit *pointBox(TransformPoint point) const;
    QLineEdit *lineBox(TransformPoint point) const;
    void pointKeyPress(TransformPoint point, char16_t &Key);
    void pointChange(TransformPoint point);
    void pointExit(TransformPoint point);
    void lineKeyPress(TransformPoint point, char16_t &Key);
    void lineExit(TransformPoint point);
    void markLine(TransformPoint point);
    void showPointValues();
    void showLineNumbers();
    void showFrameRate(QComboBox *box, double rate);
    bool documentOrNotice();
    void afterTimingOperation();

    Engine &m_engine;
    DocumentStore &m_store;
    TargetRateBox m_targetRate; // the target rate box's own, kept for the whole run
    const InterfaceTexts &m_texts;
    const Settings &m_settings;
    TimingPanelsHost m_host;
};

} // namespace tolvane
