#include "preview/SubtitleOverlay.h"

#include "document/DocumentStore.h"
#include "preview/OverlayLines.h"

#include <utility>

namespace tolvane {

void SubtitleOverlay::shown(const DocumentStore &store, const PlayerFont &font, int windowWidth, int screenWidth)
{
    rebuildLines(store);
    setFont(font, windowWidth, screenWidth);
    m_state.EndCaretMark = -1;
}

void SubtitleOverlay::closed()
{
    m_lines.clear();
    m_lines.shrink_to_fit();
    forgetShown();
}

void SubtitleOverlay::rebuildLines(const DocumentStore &store)
{
    m_lines = OverlayLines(store);
    // The text on the picture may have been corrected: drawn again.
    forgetShown();
}

void SubtitleOverlay::setFont(const PlayerFont &font, int windowWidth, int screenWidth)
{
    m_painter.setFont(overlayFontFor(font, windowWidth, screenWidth));
    forgetShown();
}

void SubtitleOverlay::forgetShown()
{
    m_state.ShownRecord = 0;
    // Where the text was is repainted with the next tick's change, so no
    // part of it stays when the picture is not repainted whole.
    m_pendingRepaint |= m_painter.wipe();
}

QStringList SubtitleOverlay::linesOf(const DocumentStore &store, int record) const
{
    // Lines not built for this record yet (the records changed and the
    // rebuild has not come): made from the record itself.
    if (record < int(m_lines.size()))
        return m_lines[size_t(record)];
    return OverlayLinesOf(store.RecordText[record], store.Base);
}

SubtitleOverlay::Tick SubtitleOverlay::tick(const DocumentStore &store, const OverlayTickInput &input, QSize picture)
{
    Tick tick;
    tick.outcome = overlayTick(store, m_state, input);
    tick.repaint = std::exchange(m_pendingRepaint, QRect());
    if (tick.outcome.wipe)
        tick.repaint |= m_painter.wipe();
    if (tick.outcome.drawRecord > 0)
        tick.repaint |= m_painter.place(linesOf(store, tick.outcome.drawRecord), picture);
    return tick;
}

} // namespace tolvane
