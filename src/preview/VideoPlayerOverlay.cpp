// The preview's side of the subtitle over the film and of the editor and
// the film following each other.

#include "document/DocumentStore.h"
#include "preview/EditorFollow.h"
#include "preview/MpvPlayer.h"
#include "preview/VideoPictureWidget.h"
#include "preview/VideoPlayerForm.h"
#include "widgets/HoverControls.h"

#include <QPainter>
#include <QScreen>
#include <QSlider>

namespace tolvane {

namespace {

// The overlay font is the player font scaled by the picture's share of
// the screen's width.
int screenWidthOf(const QWidget *widget)
{
    const QScreen *screen = widget->screen();
    return screen ? screen->geometry().width() : widget->width();
}

} // namespace

void TVideoPlayerForm::connectOverlay()
{
    VideoWindow->overlayPainter = [this](QPainter &painter, const QRect &) { m_overlay.paint(painter); };
    connect(VideoWindow, &VideoPictureWidget::resized, this, [this] {
        if (isVisible())
            overlayFontChanged();
    });
}

void TVideoPlayerForm::overlayShown()
{
    m_overlay.shown(m_services.store, m_services.playerFont, VideoWindow->width(), screenWidthOf(this));
}

void TVideoPlayerForm::overlayFontChanged()
{
    m_overlay.setFont(m_services.playerFont, VideoWindow->width(), screenWidthOf(this));
    VideoWindow->update();
}

void TVideoPlayerForm::overlayRedrawn()
{
    m_overlay.forgetShown();
}

void TVideoPlayerForm::overlayTick()
{
    // Only over a film that plays or stands paused in the shown window.
    if (!isVisible() || !m_active || !m_overlay.hasLines())
        return;
    OverlayTickInput input;
    input.filmMs = filmTime();
    input.previewActive = isActiveWindow();
    // The caret follows the film only while this window is the active one.
    if (input.previewActive) {
        input.caretPosition = m_host.caretPosition ? m_host.caretPosition() : 0;
        input.textLength = m_host.textLength ? m_host.textLength() : 0;
    }
    const SubtitleOverlay::Tick tick = m_overlay.tick(m_services.store, input, VideoWindow->size());
    if (!tick.repaint.isEmpty())
        VideoWindow->repaintArea(tick.repaint);
    if (tick.outcome.goToRecord > 0 && m_host.goToRecord)
        m_host.goToRecord(tick.outcome.goToRecord);
    if (tick.outcome.caretPosition >= 0 && m_host.setCaretPosition)
        m_host.setCaretPosition(tick.outcome.caretPosition);
}

void TVideoPlayerForm::documentRewritten()
{
    if (isVisible())
        m_overlay.rebuildLines(m_services.store);
}

void TVideoPlayerForm::editorCaretMoved(int caretLine, bool seekByDoubleClick)
{
    EditorFollowInput input;
    input.caretLine = caretLine;
    input.positionBar = tbMoviePosition->value();
    input.previewShowing = isVisible();
    input.previewActive = isActiveWindow();
    input.filmLoaded = m_active;
    input.paused = btnPlay->isEnabled();
    input.playing = btnPause->isEnabled();
    input.seekByDoubleClick = seekByDoubleClick;
    const EditorFollowSeek seek = followEditor(m_services.store, m_seek, input);
    if (!seek.seek)
        return;
    m_player->seek(seek.filmMs);
    setBarPosition(seek.filmMs);
}

} // namespace tolvane
