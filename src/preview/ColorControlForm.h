#pragma once

#include "widgets/TranslatableForm.h"

#include <QWidget>

#include <functional>

class QKeyEvent;
class QLabel;
class QSlider;

namespace tolvane {

class InterfaceTexts;
class TMySpeedButton;
struct AppSettings;

// The picture's brightness and contrast on the player's scales (-100..100,
// 0 leaves the picture alone), from the panel's track-bar positions by one
// linear rule each, so that the panel's defaults leave the picture as the
// film has it: brightness 0..10000 (default 2000) gives (position - 2000)
// / 80, that is -25..100; contrast 0..20000 (default 10000) gives
// (position - 10000) / 100, that is -100..100.
int playerBrightness(int position);
int playerContrast(int position);

// The image control panel: a borderless panel over the preview's picture
// with the brightness and contrast bars. It takes the keyboard when shown
// and closes as soon as another window takes it, or on Esc; its other keys
// drive the preview as the preview's own keys do. The bars keep the
// configuration's values.
class TColorControlForm : public QWidget, public TranslatableForm {
    Q_OBJECT

public:
    constexpr static int DefaultBrightness = 2000;
    constexpr static int DefaultContrast = 10000;

    TColorControlForm(AppSettings &settings, const InterfaceTexts &texts, QWidget *parent = nullptr);

    void applyTexts() override;
    // Shows the panel centred on that area (screen coordinates).
    void showOver(const QRect &picture);

    // The preview's handler of a key of its key table; true when it acted.
    std::function<bool(QKeyEvent *event)> previewKey;

    void btnDefaultClick();

    QLabel *BrightnessLabel = nullptr;
    QSlider *tbBrightness = nullptr;
    QLabel *ContrastLabel = nullptr;
    QSlider *tbContrast = nullptr;
    TMySpeedButton *btnDefault = nullptr;

signals:
    // Player scales; sent on every change of a bar and when shown.
    void brightnessChanged(int brightness);
    void contrastChanged(int contrast);
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AppSettings &m_settings;
    const InterfaceTexts &m_texts;
};

} // namespace tolvane
