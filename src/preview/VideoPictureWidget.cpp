/*
 * Paints the last frame centred on black and lets a callback draw over it. A new frame is stored
 * and an update scheduled; painting then works out the frame's place from the widget's size. Mouse
 * moves bring the pointer back and restart the timer that hides it.
 */
#include "preview/VideoPictureWidget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

namespace tolvane {

namespace {

constexpr int PointerHideMs = 5000;

} // namespace

VideoPictureWidget::VideoPictureWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VideoWindow"));
    // Every pixel is painted here: no background fill before the frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is held, and a hidden pointer would not
    // come back.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(64, 48);
    m_pointerTimer = new QTimer(this);
    m_pointerTimer->setSingleShot(true);
    m_pointerTimer->setInterval(PointerHideMs);
    connect(m_pointerTimer, &QTimer::timeout, this, [this] { setCursor(Qt::BlankCursor); });
    m_pointerTimer->start();
}

void VideoPictureWidget::setFrame(const QImage &frame)
{
    // A new frame replaces the whole picture, and the subtitle over it is
    // drawn again.
    m_frame = frame;
    update();
}

QRect VideoPictureWidget::pictureRect() const
{
    if (m_frame.isNull())
        return rect();
    // The rectangle never exceeds the widget: a 640x360 frame in a 800x600 widget keeps its size
    // and is centred.
    QRect area(QPoint(0, 0), m_frame.size().boundedTo(size()));
    area.moveCenter(rect().center());
    return area;
}

void VideoPictureWidget::repaintArea(const QRect &area)
{
    update(area);
}

void VideoPictureWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect picture = pictureRect();
    painter.fillRect(event->rect(), Qt::black);
    if (!m_frame.isNull())
        painter.drawImage(picture.topLeft(), m_frame);
    // Repainting a smaller area, such as the subtitle's lines, does not count as a full repaint.
    if (event->rect().contains(rect()))
        emit fullyRepainted();
    if (overlayPainter) {
        painter.setClipRegion(event->region());
        overlayPainter(painter, picture);
    }
}

void VideoPictureWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit resized(size());
}

void VideoPictureWidget::mouseMoveEvent(QMouseEvent *event)
{
    showPointer();
    QWidget::mouseMoveEvent(event);
}

void VideoPictureWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

void VideoPictureWidget::showPointer()
{
    unsetCursor();
    // Starting a running timer begins its five seconds again.
    m_pointerTimer->start();
}

} // namespace tolvane
