#pragma once

#include "document/VideoFacts.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <atomic>

struct mpv_handle;
struct mpv_render_context;
struct mpv_event;

namespace tolvane {

// The film player: libmpv behind typed methods, nothing else in the program
// includes its headers. mpv decodes on its own threads and renders each
// frame in software into a QImage on the GUI thread; a widget of ours paints
// that image, so the preview works on X11, on Wayland and offscreen alike.
//
// mpv runs with its own subtitles off (the editor draws the subtitle over the
// film), no hardware decoding (works without a GPU), the screensaver held off
// while a film plays, and the last frame kept on screen at the end. Sound
// goes to the first audio device mpv can open, and to the null output when
// none can be opened, so a machine with no sound card plays the picture.
class MpvPlayer : public QObject {
    Q_OBJECT

public:
    enum class Aspect { Stretched, LetterBox, Crop };

    explicit MpvPlayer(QObject *parent = nullptr);
    ~MpvPlayer() override;

    // Every player made afterwards sends its sound to the null output: the
    // tests, and any run that must stay silent.
    static void setSilent(bool silent);

    // Loads the file paused at its start and waits (bounded) until mpv has
    // read it and knows the picture's size. False, with renderFailed, when
    // mpv cannot load it, it holds no picture, or the wait runs out.
    bool open(const QString &path);
    bool isOpen() const { return m_open; }
    // The last open was refused because the film's frames are larger than
    // the program decodes (see MaxPictureSide).
    bool pictureTooLarge() const { return m_pictureTooLarge; }

    void play();
    void pause();
    // Pause and back to the start.
    void stop();
    // To the exact moment, in ms from the start.
    void seek(qint64 ms);

    qint64 lengthMs() const;
    // The target of a seek under way, else the film's time.
    qint64 positionMs() const;
    bool isPlaying() const;

    // 0..10000 onto mpv's 0..100, linearly.
    void setVolume(int volume);
    int volume() const;
    void setMuted(bool muted);
    void setAspect(Aspect aspect);
    // mpv's scales, -100..100, 0 leaves the picture as it is.
    void setBrightness(int brightness);
    void setContrast(int contrast);

    // The picture's size as shown (aspect applied); empty before a film.
    QSize videoSize() const;
    // Frames are rendered at this size (the widget's), mpv scales and adds
    // the bars; an empty size renders at the film's own size.
    void setRenderSize(const QSize &size);
    QSize renderSize() const { return m_renderSize; }
    // The last rendered frame.
    QImage frame() const { return m_frame; }

    // A frame rendered without a window, or why there is none.
    struct Still {
        enum class Refusal { None, Unreadable, PastEnd, PictureTooLarge, SizeOutOfRange };
        QImage image;
        Refusal refusal = Refusal::None;
        // The film's picture as shown, and the still's size (also the one
        // refused as out of range).
        QSize filmSize;
        QSize size;
        // mpv's own words for a file it cannot show.
        QString reason;
    };

    // One frame of a film at a moment: the film's own size when width is 0,
    // else that width and the height in proportion, each side from 1 to
    // MaxStillSide. mpv scales the frame as it renders it, so no picture
    // larger than the film's frame and the still is ever held.
    static Still renderStill(const QString &videoPath, qint64 ms, int width);

signals:
    void frameChanged();
    void renderFailed(const QString &message);
    void fileLoaded();
    void endReached();

private:
    enum class Wait { FileLoaded, Picture, SeekDone };

    void create();
    void destroy();
    // mpv's threads call these; the work is queued onto our thread.
    static void wakeup(void *player);
    static void renderUpdate(void *player);
    void drainEvents();
    void handleEvent(const mpv_event &event);
    void updateFrame();
    void renderFrame();
    // Handles mpv's events and renders frames until the wait ends; false
    // when it runs out, the file fails, or the film reached its end without
    // what was waited for.
    bool waitFor(Wait what, int timeoutMs);
    void applyEqualizer();
    void fail(const QString &message);

    mpv_handle *m_mpv = nullptr;
    mpv_render_context *m_render = nullptr;
    std::atomic_bool m_wakeupQueued{false};
    std::atomic_bool m_updateQueued{false};

    bool m_open = false;
    bool m_loaded = false;
    bool m_failed = false;
    bool m_seeking = false;
    bool m_holdingSeek = false; // paused where a seek sent it
    bool m_frameAfterSeek = false;
    // A frame was drawn after mpv said the seek was done: before that, the
    // frame drawn may still be the one the seek left.
    bool m_frameAfterRestart = false;
    bool m_eof = false;
    bool m_pictureTooLarge = false;
    qint64 m_seekTargetMs = 0;
    int m_brightness = 0;
    int m_contrast = 0;
    QString m_lastError;
    QSize m_renderSize;
    QImage m_frame;

    static inline std::atomic_bool s_silent{false};
};

} // namespace tolvane
