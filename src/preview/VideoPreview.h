#pragma once

#include <QString>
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
};

// No preview window: nothing shows and nothing plays.
class NoVideoPreview final : public VideoPreview {
public:
    bool isShowing() const override { return false; }
    bool isPlaying() const override { return false; }
    void pause() override {}
    void resume() override {}
};

// The frame rate and length of a video file; 0 where they are unknown.
struct VideoFacts {
    double frameRate = 0;
    qint64 lengthMs = 0;
};

// Reads the facts of a video file.
class VideoProbe {
public:
    virtual ~VideoProbe() = default;
    virtual VideoFacts probe(const QString &videoPath) const = 0;
};

// No video reader: every fact is unknown.
class NoVideoProbe final : public VideoProbe {
public:
    VideoFacts probe(const QString &) const override { return {}; }
};

} // namespace tolvane
