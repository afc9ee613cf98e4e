#pragma once

#include "document/PlayerFont.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <vector>

class QPainter;

namespace tolvane {

// The font of the subtitle over the film: the player font at the share of
// the screen's width that the video window takes, so that text keeps its
// place in the picture whatever the window's size. Its size is in points,
// as the configuration keeps the player font's.
struct OverlayFont {
    QFont font;
    int size = 1; // points
    QColor colour = Qt::white;

    // The black outline around each letter, in pixels.
    int outlineWidth() const { return size / 10; }
};

// The player font for a video window windowWidth pixels wide on a screen
// screenWidth pixels wide; a picture as wide as the screen shows the player
// font at its own size.
OverlayFont overlayFontFor(const PlayerFont &font, int windowWidth, int screenWidth);

// The subtitle over the picture: its lines placed at the bottom of a
// canvas, each centred, in the overlay font with a black outline. It keeps
// what it drew so that the picture's painting can draw it again over every
// new frame, and tells which area to repaint so that a change never costs a
// repaint of the whole picture.
class OverlayPainter {
public:
    void setFont(const OverlayFont &font) { m_font = font; }
    const OverlayFont &font() const { return m_font; }

    // Places the lines on a canvas of the given size: a single line stands
    // one line height above the bottom edge, the last of several touches
    // it. Returns the area the text takes, the full width from OverlayTop
    // down: the area to repaint.
    QRect place(const QStringList &lines, QSize canvas);
    // Takes the text off the picture; returns the area it took (to repaint),
    // empty when there was none.
    QRect wipe();
    // Draws the placed lines, nothing after a wipe.
    void paint(QPainter &painter) const;

    bool isEmpty() const { return m_lines.isEmpty(); }
    // The top of the text with its outline; the bottom of the canvas when
    // nothing was placed yet.
    int overlayTop() const { return m_overlayTop; }

private:
    QRect textArea() const;

    OverlayFont m_font;
    QStringList m_lines;
    std::vector<QPoint> m_baselines; // where each line starts, on its baseline
    QSize m_canvas;
    int m_overlayTop = 0;
};

} // namespace tolvane
