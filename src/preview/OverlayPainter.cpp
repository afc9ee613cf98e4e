/*
 * Scales the player font to the video window, then lays out, draws and wipes the subtitle lines. A
 * font must be set before lines are placed, because placing measures with it and painting reuses
 * the stored baselines. Placing and wiping return the area to repaint and draw nothing themselves.
 */
#include "preview/OverlayPainter.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tolvane {

OverlayFont overlayFontFor(const PlayerFont &font, int windowWidth, int screenWidth)
{
    OverlayFont overlay;
    const int points = pointsFromPixels(std::abs(font.pixelSize));
    // A 960 pixel window on a 1920 pixel screen gives 0.5, so 24 points become 12; an unknown
    // screen width keeps the full size.
    const double share = screenWidth > 0 ? double(windowWidth) / screenWidth : 1.0;
    overlay.size = std::max(1, int(std::lround(points * share)));
    overlay.font = QFont(font.family);
    overlay.font.setPixelSize(std::max(1, pixelsFromPoints(overlay.size)));
    overlay.font.setBold(font.bold);
    overlay.font.setItalic(font.italic);
    overlay.font.setUnderline(font.underline);
    overlay.font.setStrikeOut(font.strikeOut);
    // The colour is kept as 0x00BBGGRR.
    overlay.colour = QColor(font.colour & 0xFF, (font.colour >> 8) & 0xFF, (font.colour >> 16) & 0xFF);
    return overlay;
}

QRect OverlayPainter::place(const QStringList &lines, QSize canvas)
{
    // An empty list becomes one empty line, so it still counts as placed text until wiped.
    m_lines = lines.isEmpty() ? QStringList{QString()} : lines;
    m_canvas = canvas;
    m_baselines.clear();
    const QFontMetrics metrics(m_font.font);
    const int n = int(m_lines.size());
    const int height = canvas.height();
    // A single line stands one line height higher than the last of several.
    const int b = n == 1 ? 2 : 1;
    const int lineHeight = metrics.height();
    m_overlayTop = height;
    for (int j = 0; j < n; ++j) {
        const int x = (canvas.width() - metrics.horizontalAdvance(m_lines[j])) / 2;
        // With height 480 and line height 20, a single line has its top at 440, two lines at 440
        // and 460.
        const int y = height - b * lineHeight * (n - j);
        m_overlayTop = std::min(m_overlayTop, y - m_font.outlineWidth());
        m_baselines.emplace_back(x, y + metrics.ascent());
    }
    return textArea();
}

QRect OverlayPainter::wipe()
{
    if (m_lines.isEmpty())
        return {};
    m_lines.clear();
    m_baselines.clear();
    // The top and canvas outlive the clearing, so this still gives the old text's area.
    return textArea();
}

QRect OverlayPainter::textArea() const
{
    return QRect(0, m_overlayTop, m_canvas.width(), m_canvas.height() - m_overlayTop);
}

void OverlayPainter::paint(QPainter &painter) const
{
    if (m_lines.isEmpty())
        return;
    painter.save();
    painter.setFont(m_font.font);
    painter.setBrush(Qt::NoBrush);
    const int o = m_font.outlineWidth();
    // Diagonal copies move less per axis to keep about the same distance: 3 gives 2.
    const int d = int(std::lround(o * 0.707));
    const QPoint outline[] = {{-o, 0}, {0, -o}, {0, o}, {o, 0}, {-d, -d}, {-d, d}, {d, -d}, {d, d}};
    for (qsizetype j = 0; j < m_lines.size(); ++j) {
        const QPoint at = m_baselines[size_t(j)];
        painter.setPen(Qt::black);
        for (const QPoint offset : outline)
            painter.drawText(at + offset, m_lines[j]);
        painter.setPen(m_font.colour);
        painter.drawText(at, m_lines[j]);
    }
    painter.restore();
}

} // namespace tolvane
