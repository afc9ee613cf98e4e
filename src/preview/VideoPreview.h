#pragma once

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
