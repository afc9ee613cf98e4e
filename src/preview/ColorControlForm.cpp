/*
 * Turns two slider positions into brightness and contrast values and keeps the raw positions in
 * the shared AppSettings. The constructor loads the settings into the bars before connecting them;
 * from then on a moved bar runs a lambda that writes the setting and then emits the scaled value.
 * showOver emits both values again even if no bar moved, so listeners should be connected before
 * it is called. Key presses reach eventFilter before the focused bar, and both ways the panel
 * closes itself end in hideEvent, which emits closed.
 */
#include "preview/ColorControlForm.h"

#include "options/AppSettings.h"
#include "texts/InterfaceTexts.h"
#include "widgets/Captions.h"
#include "widgets/HoverControls.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSlider>

#include <cmath>

namespace tolvane {

namespace {

constexpr int MaxBrightness = 10000;
constexpr int MaxContrast = 20000;
const QColor Outline = QColor(0, 255, 0); // lime
const QColor ButtonFace = QColor(48, 48, 48);

constexpr Caption ColorControlCaptions[] = {
    {"BrightnessLabel", TextKey::L24},
    {"ContrastLabel", TextKey::L25},
    {"btnDefault", TextKey::B20},
};

// The tick distance is also the page step, so a page moves one tick, a tenth of the range on
// either bar: 1000 of 10000 or 2000 of 20000.
QSlider *newBar(const char *name, int maximum, int ticks, QWidget *parent)
{
    auto *bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(0, maximum);
    bar->setTickInterval(ticks);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setPageStep(ticks);
    bar->setMinimumWidth(200);
    return bar;
}

} // namespace

// Dividing by 80.0 keeps the fraction for lround, which rounds halves away from zero: 2040 gives
// 0.5 and so 1, 1960 gives -0.5 and so -1. Integer division would give 0 for both.
int playerBrightness(int position)
{
    return int(std::lround((position - TColorControlForm::DefaultBrightness) / 80.0));
}

int playerContrast(int position)
{
    return int(std::lround((position - TColorControlForm::DefaultContrast) / 100.0));
}

// Both settings and texts are held by reference and must outlive the panel.
TColorControlForm::TColorControlForm(AppSettings &settings, const InterfaceTexts &texts, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_settings(settings)
    , m_texts(texts)
{
    setObjectName(QStringLiteral("ColorControlForm"));
    setAttribute(Qt::WA_TranslucentBackground, false);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Outline);
    // The flat button's caption too, on the panel and on its raised face.
    colours.setColor(QPalette::ButtonText, Outline);
    colours.setColor(QPalette::Button, ButtonFace);
    setPalette(colours);
    setAutoFillBackground(true);

    BrightnessLabel = new QLabel(this);
    BrightnessLabel->setObjectName(QStringLiteral("BrightnessLabel"));
    tbBrightness = newBar("tbBrightness", MaxBrightness, 1000, this);
    ContrastLabel = new QLabel(this);
    ContrastLabel->setObjectName(QStringLiteral("ContrastLabel"));
    tbContrast = newBar("tbContrast", MaxContrast, 2000, this);
    btnDefault = new TMySpeedButton(this);
    btnDefault->setObjectName(QStringLiteral("btnDefault"));
    btnDefault->setAutoRaise(true);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(BrightnessLabel, 0, 0);
    layout->addWidget(tbBrightness, 0, 1);
    layout->addWidget(ContrastLabel, 1, 0);
    layout->addWidget(tbContrast, 1, 1);
    layout->addWidget(btnDefault, 2, 0, 1, 2, Qt::AlignHCenter);

    // The configuration's values, kept within the bars' ranges.
    tbBrightness->setValue(qBound(0, settings.PlayerBrightness, MaxBrightness));
    tbContrast->setValue(qBound(0, settings.PlayerContrast, MaxContrast));
    // A stored value out of range is replaced by what the bar holds: a brightness of 12000 becomes
    // 10000. It is written here directly because the bars are not connected yet, which also keeps
    // the constructor from emitting.
    m_settings.PlayerBrightness = tbBrightness->value();
    m_settings.PlayerContrast = tbContrast->value();
    connect(tbBrightness, &QSlider::valueChanged, this, [this](int position) {
        m_settings.PlayerBrightness = position;
        emit brightnessChanged(playerBrightness(position));
    });
    connect(tbContrast, &QSlider::valueChanged, this, [this](int position) {
        m_settings.PlayerContrast = position;
        emit contrastChanged(playerContrast(position));
    });
    connect(btnDefault, &QToolButton::clicked, this, &TColorControlForm::btnDefaultClick);
    for (QWidget *control : std::initializer_list<QWidget *>{this, tbBrightness, tbContrast, btnDefault})
        control->installEventFilter(this);
    applyTexts();
}

void TColorControlForm::applyTexts()
{
    applyCaptions(this, ColorControlCaptions, m_texts);
}

// Captions come first, since adjustSize works from them and the centring needs the final width and
// height.
void TColorControlForm::showOver(const QRect &picture)
{
    applyTexts();
    adjustSize();
    move(picture.center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    activateWindow();
    tbBrightness->setFocus(Qt::OtherFocusReason);
    // A bar emits valueChanged only when its value changes, so the stored values are sent here for
    // a player that has not had them yet.
    emit brightnessChanged(playerBrightness(tbBrightness->value()));
    emit contrastChanged(playerContrast(tbContrast->value()));
}

// Settings and signals follow through the bars' connections; a bar already at its default emits
// nothing.
void TColorControlForm::btnDefaultClick()
{
    tbBrightness->setValue(DefaultBrightness);
    tbContrast->setValue(DefaultContrast);
}

void TColorControlForm::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Outline, 3));
    // A pen 3 wide reaches 1.5 to either side of its path, so this inset keeps the whole outline
    // inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 8, 8);
}

void TColorControlForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Another window took the keyboard: the panel has done its work.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        close();
}

void TColorControlForm::hideEvent(QHideEvent *event)
{
    // Emitting here rather than beside the close() calls also reports a plain hide() from outside.
    QWidget::hideEvent(event);
    emit closed();
}

bool TColorControlForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The mask drops the keypad flag, so keypad keys count as unmodified. A key with one of
        // these four held is swallowed: neither the preview nor the bar gets it.
        const Qt::KeyboardModifiers modifiers =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (modifiers != Qt::NoModifier)
            return true;
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        // The preview's keys act on the preview, and the focused bar does
        // not also move.
        if (previewKey && previewKey(key))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tolvane
