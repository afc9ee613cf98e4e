#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class QTimer;

namespace tolvane {

// The preview's picture: the film's last frame on black, then whatever the
// overlay draws over it. The pointer hides after five seconds without
// moving over the picture.
class VideoPictureWidget : public QWidget {
    Q_OBJECT

public:
    explicit VideoPictureWidget(QWidget *parent = nullptr);

    // The frame to show, at the widget's size or smaller (centred).
    void setFrame(const QImage &frame);
    const QImage &shownFrame() const { return m_frame; }
    // Where the frame stands in the widget.
    QRect pictureRect() const;

    // Runs after the frame is painted, with the painter clipped to the area
    // being repainted; the subtitle over the film is drawn here.
    std::function<void(QPainter &painter, const QRect &picture)> overlayPainter;
    // Repaints only that part (the subtitle's lines) over the frame.
    void repaintArea(const QRect &area);

signals:
    void resized(const QSize &size);
    void fullyRepainted();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void showPointer();

    QImage m_frame;
    QTimer *m_pointerTimer = nullptr;
};

} // namespace tolvane
