#pragma once

#include "preview/OverlayPainter.h"
#include "preview/OverlayTick.h"

#include <QRect>
#include <QSize>
#include <QStringList>

#include <vector>

class QPainter;

namespace tolvane {

class DocumentStore;

// The subtitle over the film while the preview shows: the display lines of
// every record, the tick's memory and the text on the picture. The picture
// paints the film and then this; a tick tells which part of the picture to
// repaint, never the whole of it.
class SubtitleOverlay {
public:
    // The preview shows: the lines of every record are built, the font is
    // set for the window, and the caret may go to the end again once.
    void shown(const DocumentStore &store, const PlayerFont &font, int windowWidth, int screenWidth);
    // The preview closed: the lines are let go.
    void closed();
    // The editor's text was rewritten from the records while the preview
    // shows; the next tick draws the current text again, corrected.
    void rebuildLines(const DocumentStore &store);
    // The window was resized or another font chosen: the text is drawn
    // again at the new size on the next tick.
    void setFont(const PlayerFont &font, int windowWidth, int screenWidth);
    // The whole picture is repainted (Stop, Play, a new video): the text
    // goes, and the next tick draws the current one again.
    void forgetShown();

    struct Tick {
        OverlayTickOutcome outcome;
        QRect repaint; // the part of the picture to repaint; empty for none
    };
    // One tick of the main window's timer on a picture of the given size.
    Tick tick(const DocumentStore &store, const OverlayTickInput &input, QSize picture);

    // Draws the text on the picture, after the film's frame.
    void paint(QPainter &painter) const { m_painter.paint(painter); }

    const OverlayState &state() const { return m_state; }
    const OverlayFont &font() const { return m_painter.font(); }
    bool hasLines() const { return !m_lines.empty(); }

private:
    QStringList linesOf(const DocumentStore &store, int record) const;

    std::vector<QStringList> m_lines;
    OverlayState m_state;
    OverlayPainter m_painter;
    QRect m_pendingRepaint; // where text was taken off between ticks
};

} // namespace tolvane
