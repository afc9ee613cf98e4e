#pragma once

#include <QtGlobal>

namespace tolvane {

// What the rest of the program needs of the video preview: whether its
// window shows, and pausing and resuming a playing film around a dialog.
class VideoPreview {
public:
    virtual ~VideoPreview() = default;

    virtual bool isShowing() const = 0;
    virtual bool isPlaying() const = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // The main window's timer, after the window's own work on every tick:
    // the subtitle over the film follows the film's time.
    virtual void overlayTick() {}
    // The editor's text was rewritten from the records: the subtitle over
    // the film takes the new texts.
    virtual void documentRewritten() {}
    // The editor's caret moved to caretLine (1-based): the film may follow
    // it. seekByDoubleClick: the move came from a double click, which moves
    // a playing film too.
    virtual void editorCaretMoved(int caretLine, bool seekByDoubleClick)
    {
        Q_UNUSED(caretLine);
        Q_UNUSED(seekByDoubleClick);
    }
};

// No preview window: nothing shows and nothing plays.
class NoVideoPreview final : public VideoPreview {
public:
    bool isShowing() const override { return false; }
    bool isPlaying() const override { return false; }
    void pause() override {}
    void resume() override {}
};

} // namespace tolvane
