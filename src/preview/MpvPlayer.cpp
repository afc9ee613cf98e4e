#include "preview/MpvPlayer.h"

#include "document/RegularFiles.h"
#include "document/VideoFacts.h"
#include "preview/MpvLibrary.h"
#include "preview/VideoFileProbe.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>
#include <vector>

namespace tolvane {

namespace {

// Reading a file's headers and showing its first frame takes well under a
// second; a file that holds the window longer than this is given up.
constexpr int OpenTimeoutMs = 10000;
constexpr int SeekTimeoutMs = 10000;
// How long one round of the waits hands the thread to mpv.
constexpr double WaitStepSeconds = 0.01;
// Once mpv has reached the film's end, a frame it decoded last may still be
// on its way to the renderer; after this none will come.
constexpr int AfterEndMs = 500;
// How long a still waits for a frame drawn after its seek was done.
constexpr int FrameAfterRestartMs = 200;

enum ObservedProperty : uint64_t { EofReached = 1 };

void setOption(mpv_handle *handle, const char *name, const char *value)
{
    // An option this build of mpv does not know is no reason to refuse films.
    mpv().set_option_string(handle, name, value);
}

void runCommand(mpv_handle *handle, std::initializer_list<const char *> words)
{
    std::vector<const char *> arguments(words);
    arguments.push_back(nullptr);
    mpv().command(handle, arguments.data());
}

} // namespace

MpvPlayer::MpvPlayer(QObject *parent)
    : QObject(parent)
{
    create();
}

MpvPlayer::~MpvPlayer()
{
    destroy();
}

void MpvPlayer::setSilent(bool silent)
{
    s_silent = silent;
}

void MpvPlayer::create()
{
    // mpv reads numbers from its options with the C library and refuses to
    // start under a locale whose decimal mark is not a point.
    std::setlocale(LC_NUMERIC, "C");
    // Without the library no film plays: every open fails as a film that
    // cannot be rendered does.
    if (!mpv().loaded())
        return;
    m_mpv = mpv().create();
    if (!m_mpv)
        return;
    setOption(m_mpv, "vo", "libmpv");
    if (s_silent)
        setOption(m_mpv, "ao", "null");
    // No usable sound device: play on with the null output, whose clock
    // keeps the picture in time.
    setOption(m_mpv, "audio-fallback-to-null", "yes");
    setOption(m_mpv, "hwdec", "no");
    setOption(m_mpv, "sid", "no");
    setOption(m_mpv, "sub-auto", "no");
    setOption(m_mpv, "stop-screensaver", "yes");
    setOption(m_mpv, "keep-open", "yes");
    setOption(m_mpv, "pause", "yes");
    setOption(m_mpv, "idle", "yes");
    setOption(m_mpv, "hr-seek", "yes");
    // The user's mpv set-up, its scripts and its keys stay out of the editor,
    // and a film never leads mpv to other files or to the network.
    setOption(m_mpv, "config", "no");
    setOption(m_mpv, "terminal", "no");
    setOption(m_mpv, "load-scripts", "no");
    setOption(m_mpv, "osc", "no");
    setOption(m_mpv, "ytdl", "no");
    setOption(m_mpv, "load-stats-overlay", "no");
    setOption(m_mpv, "load-osd-console", "no");
    setOption(m_mpv, "load-auto-profiles", "no");
    setOption(m_mpv, "input-default-bindings", "no");
    setOption(m_mpv, "input-vo-keyboard", "no");
    setOption(m_mpv, "access-references", "no");
    setOption(m_mpv, "load-unsafe-playlists", "no");
    setOption(m_mpv, "osd-level", "0");
    setOption(m_mpv, "audio-display", "no");
    // The probe refuses larger films before mpv reads them; a stream whose
    // frames grow later is stopped by the decoder.
    const QByteArray maxPixels = "max_pixels=" + QByteArray::number(qint64(MaxPictureSide) * MaxPictureSide);
    setOption(m_mpv, "vd-lavc-o", maxPixels.constData());
    if (mpv().initialize(m_mpv) < 0) {
        mpv().terminate_destroy(m_mpv);
        m_mpv = nullptr;
        return;
    }
    mpv().observe_property(m_mpv, EofReached, "eof-reached", MPV_FORMAT_FLAG);

    char apiType[] = MPV_RENDER_API_TYPE_SW;
    mpv_render_param parameters[] = {{MPV_RENDER_PARAM_API_TYPE, apiType}, {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (mpv().render_context_create(&m_render, m_mpv, parameters) < 0) {
        m_render = nullptr;
        mpv().terminate_destroy(m_mpv);
        m_mpv = nullptr;
        return;
    }
    mpv().render_context_set_update_callback(m_render, &MpvPlayer::renderUpdate, this);
    mpv().set_wakeup_callback(m_mpv, &MpvPlayer::wakeup, this);
}

void MpvPlayer::destroy()
{
    // After these no callback of mpv's threads reaches this object; work
    // already queued goes with the object.
    if (m_render) {
        mpv().render_context_set_update_callback(m_render, nullptr, nullptr);
        mpv().render_context_free(m_render);
        m_render = nullptr;
    }
    if (m_mpv) {
        mpv().set_wakeup_callback(m_mpv, nullptr, nullptr);
        mpv().terminate_destroy(m_mpv);
        m_mpv = nullptr;
    }
}

void MpvPlayer::wakeup(void *player)
{
    auto *self = static_cast<MpvPlayer *>(player);
    if (!self->m_wakeupQueued.exchange(true)) {
        QMetaObject::invokeMethod(
            self,
            [self] {
                self->m_wakeupQueued = false;
                self->drainEvents();
            },
            Qt::QueuedConnection);
    }
}

void MpvPlayer::renderUpdate(void *player)
{
    auto *self = static_cast<MpvPlayer *>(player);
    if (!self->m_updateQueued.exchange(true)) {
        QMetaObject::invokeMethod(
            self,
            [self] {
                self->m_updateQueued = false;
                self->updateFrame();
            },
            Qt::QueuedConnection);
    }
}

void MpvPlayer::drainEvents()
{
    while (m_mpv) {
        const mpv_event *event = mpv().wait_event(m_mpv, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
}

void MpvPlayer::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_FILE_LOADED:
        m_loaded = true;
        break;
    case MPV_EVENT_END_FILE: {
        const auto *end = static_cast<const mpv_event_end_file *>(event.data);
        if (end->reason == MPV_END_FILE_REASON_ERROR)
            fail(QString::fromUtf8(mpv().error_string(end->error)));
        else if (end->reason == MPV_END_FILE_REASON_REDIRECT)
            fail(QStringLiteral("the file is a list of other files"));
        break;
    }
    case MPV_EVENT_PLAYBACK_RESTART:
        m_seeking = false;
        break;
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto *property = static_cast<const mpv_event_property *>(event.data);
        if (event.reply_userdata == EofReached && property->format == MPV_FORMAT_FLAG) {
            const bool eof = *static_cast<const int *>(property->data) != 0;
            if (eof && !m_eof) {
                m_eof = true;
                m_seeking = m_holdingSeek = false;
                if (m_open)
                    emit endReached();
            } else if (!eof) {
                m_eof = false;
            }
        }
        break;
    }
    default:
        break;
    }
}

void MpvPlayer::updateFrame()
{
    if (m_render && (mpv().render_context_update(m_render) & MPV_RENDER_UPDATE_FRAME))
        renderFrame();
}

void MpvPlayer::renderFrame()
{
    if (!m_render)
        return;
    const QSize size = m_renderSize.isEmpty() ? videoSize() : m_renderSize;
    if (size.isEmpty())
        return;
    // mpv writes every pixel: an image still shown elsewhere is left to its
    // holder rather than copied.
    if (m_frame.size() != size || !m_frame.isDetached())
        m_frame = QImage(size, QImage::Format_RGB32);
    // Out of memory: no frame rather than a write through nothing.
    if (m_frame.isNull())
        return;
    // Format_RGB32 is bgr0 in memory on the machines Qt runs on here.
    int surfaceSize[2] = {size.width(), size.height()};
    char format[] = "bgr0";
    size_t stride = size_t(m_frame.bytesPerLine());
    mpv_render_param parameters[] = {{MPV_RENDER_PARAM_SW_SIZE, surfaceSize},
                                     {MPV_RENDER_PARAM_SW_FORMAT, format},
                                     {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                     {MPV_RENDER_PARAM_SW_POINTER, m_frame.bits()},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (mpv().render_context_render(m_render, parameters) < 0)
        return;
    m_frameAfterSeek = true;
    m_frameAfterRestart = !m_seeking;
    emit frameChanged();
}

bool MpvPlayer::waitFor(Wait what, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer sinceEnd;
    QElapsedTimer sinceRestart;
    for (;;) {
        switch (what) {
        case Wait::FileLoaded:
            if (m_loaded)
                return true;
            break;
        case Wait::Picture:
            if (!videoSize().isEmpty() && !m_frame.isNull())
                return true;
            break;
        case Wait::SeekDone:
            // The frame sought is the one drawn after the seek was done; when
            // none follows soon (it was drawn just before mpv said so), the
            // last one drawn is.
            if (!m_seeking && m_frameAfterSeek) {
                if (m_frameAfterRestart)
                    return true;
                if (!sinceRestart.isValid())
                    sinceRestart.start();
                else if (sinceRestart.hasExpired(FrameAfterRestartMs))
                    return true;
            }
            break;
        }
        if (m_failed || !m_mpv || clock.hasExpired(timeoutMs))
            return false;
        // At the end nothing more is decoded: a film with no frame left to
        // show would otherwise hold the wait until its time limit.
        if (m_eof && what != Wait::FileLoaded) {
            if (!sinceEnd.isValid())
                sinceEnd.start();
            else if (sinceEnd.hasExpired(AfterEndMs))
                return false;
        }
        const mpv_event *event = mpv().wait_event(m_mpv, WaitStepSeconds);
        if (event->event_id != MPV_EVENT_NONE)
            handleEvent(*event);
        updateFrame();
    }
}

void MpvPlayer::fail(const QString &message)
{
    m_lastError = message;
    m_failed = true;
    m_open = false;
    if (m_mpv)
        runCommand(m_mpv, {"stop"});
    emit renderFailed(message);
}

bool MpvPlayer::open(const QString &path)
{
    m_open = m_loaded = m_failed = m_seeking = m_holdingSeek = m_eof = m_pictureTooLarge = false;
    m_frame = QImage();
    if (!m_mpv) {
        fail(QStringLiteral("the video library could not start"));
        return false;
    }
    if (fileNameKind(path) != FileNameKind::Regular) {
        fail(QStringLiteral("not a file"));
        return false;
    }
    // mpv itself decodes a frame while it reads the file's headers, however
    // large the frame: the size is looked at first.
    if (VideoFileProbe().probe(path).pictureTooLarge) {
        m_pictureTooLarge = true;
        fail(QStringLiteral("the picture is larger than the program decodes"));
        return false;
    }
    mpv().set_property_string(m_mpv, "pause", "yes");
    // An absolute name is never taken for a protocol or an option.
    const QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    runCommand(m_mpv, {"loadfile", name.constData(), "replace"});
    if (!waitFor(Wait::FileLoaded, OpenTimeoutMs)) {
        if (!m_failed)
            fail(QStringLiteral("the file took too long to open"));
        return false;
    }
    char *videoTrack = mpv().get_property_string(m_mpv, "vid");
    const bool hasPicture = videoTrack && qstrcmp(videoTrack, "no") != 0;
    mpv().free(videoTrack);
    if (!hasPicture) {
        fail(QStringLiteral("the file holds no picture"));
        return false;
    }
    if (!waitFor(Wait::Picture, OpenTimeoutMs)) {
        if (!m_failed)
            fail(m_eof ? QStringLiteral("the film ended before a frame could be shown")
                       : QStringLiteral("no frame could be shown"));
        return false;
    }
    m_open = true;
    // Paused at the start until played or sent elsewhere.
    m_seekTargetMs = 0;
    m_holdingSeek = true;
    emit fileLoaded();
    return true;
}

void MpvPlayer::play()
{
    if (!m_open)
        return;
    m_holdingSeek = false;
    int no = 0;
    mpv().set_property(m_mpv, "pause", MPV_FORMAT_FLAG, &no);
}

void MpvPlayer::pause()
{
    if (!m_open)
        return;
    int yes = 1;
    mpv().set_property(m_mpv, "pause", MPV_FORMAT_FLAG, &yes);
}

void MpvPlayer::stop()
{
    pause();
    seek(0);
}

void MpvPlayer::seek(qint64 ms)
{
    if (!m_open)
        return;
    const qint64 length = lengthMs();
    m_seekTargetMs = qBound<qint64>(0, ms, length > 0 ? length : ms);
    m_seeking = true;
    m_holdingSeek = !isPlaying();
    m_frameAfterSeek = m_frameAfterRestart = false;
    const QByteArray seconds = QByteArray::number(double(m_seekTargetMs) / 1000.0, 'f', 3);
    runCommand(m_mpv, {"seek", seconds.constData(), "absolute+exact"});
}

qint64 MpvPlayer::lengthMs() const
{
    double seconds = 0;
    if (!m_open || mpv().get_property(m_mpv, "duration", MPV_FORMAT_DOUBLE, &seconds) < 0)
        return 0;
    return qMax<qint64>(0, std::llround(seconds * 1000.0));
}

qint64 MpvPlayer::positionMs() const
{
    if (!m_open)
        return 0;
    // A paused film stays where it was sent: with sound, mpv's time runs
    // on to the sound's next block after the frame.
    if (m_seeking || m_holdingSeek)
        return m_seekTargetMs;
    double seconds = 0;
    if (mpv().get_property(m_mpv, "time-pos", MPV_FORMAT_DOUBLE, &seconds) < 0)
        return 0;
    const qint64 length = lengthMs();
    const qint64 ms = qMax<qint64>(0, std::llround(seconds * 1000.0));
    return length > 0 ? qMin(ms, length) : ms;
}

bool MpvPlayer::isPlaying() const
{
    if (!m_open || m_eof)
        return false;
    int paused = 1;
    mpv().get_property(m_mpv, "pause", MPV_FORMAT_FLAG, &paused);
    return !paused;
}

void MpvPlayer::setVolume(int volume)
{
    if (!m_mpv)
        return;
    double level = double(qBound(0, volume, 10000)) / 100.0;
    mpv().set_property(m_mpv, "volume", MPV_FORMAT_DOUBLE, &level);
}

int MpvPlayer::volume() const
{
    double level = 0;
    if (!m_mpv || mpv().get_property(m_mpv, "volume", MPV_FORMAT_DOUBLE, &level) < 0)
        return 0;
    return int(std::lround(level * 100.0));
}

void MpvPlayer::setMuted(bool muted)
{
    if (!m_mpv)
        return;
    int flag = muted ? 1 : 0;
    mpv().set_property(m_mpv, "mute", MPV_FORMAT_FLAG, &flag);
}

void MpvPlayer::setAspect(Aspect aspect)
{
    if (!m_mpv)
        return;
    // Letter box keeps the film's shape with bars, crop fills the picture
    // and cuts what overflows, stretched fills it out of shape.
    mpv().set_property_string(m_mpv, "keepaspect", aspect == Aspect::Stretched ? "no" : "yes");
    mpv().set_property_string(m_mpv, "panscan", aspect == Aspect::Crop ? "1.0" : "0.0");
}

void MpvPlayer::setBrightness(int brightness)
{
    m_brightness = qBound(-100, brightness, 100);
    applyEqualizer();
}

void MpvPlayer::setContrast(int contrast)
{
    m_contrast = qBound(-100, contrast, 100);
    applyEqualizer();
}

void MpvPlayer::applyEqualizer()
{
    if (!m_mpv)
        return;
    // The software renderer has no picture controls of its own, so FFmpeg's
    // eq filter does it: brightness -1..1 added to the light, contrast a
    // factor 0..2; at 0 and 0 no filter runs.
    if (m_brightness == 0 && m_contrast == 0) {
        mpv().set_property_string(m_mpv, "vf", "");
        return;
    }
    const QByteArray filter = "@tolvane-eq:lavfi-eq=brightness=" + QByteArray::number(m_brightness / 100.0, 'f', 2)
                            + ":contrast=" + QByteArray::number((m_contrast + 100) / 100.0, 'f', 2);
    mpv().set_property_string(m_mpv, "vf", filter.constData());
}

QSize MpvPlayer::videoSize() const
{
    if (!m_mpv)
        return {};
    int64_t width = 0;
    int64_t height = 0;
    if (mpv().get_property(m_mpv, "dwidth", MPV_FORMAT_INT64, &width) < 0
        || mpv().get_property(m_mpv, "dheight", MPV_FORMAT_INT64, &height) < 0)
        return {};
    return QSize(int(width), int(height));
}

void MpvPlayer::setRenderSize(const QSize &size)
{
    if (size == m_renderSize)
        return;
    m_renderSize = size;
    if (m_open)
        renderFrame();
}

MpvPlayer::Still MpvPlayer::renderStill(const QString &videoPath, qint64 ms, int width)
{
    Still still;
    auto refuse = [&still](Still::Refusal refusal, const QString &reason = QString()) {
        still.refusal = refusal;
        still.reason = reason;
        return still;
    };
    MpvPlayer player;
    // No sound; the still has the film's shape already, so mpv fills it to
    // the edges (set now: a change later would redraw the frame before the
    // seek and pass for the frame sought).
    if (player.m_mpv) {
        setOption(player.m_mpv, "aid", "no");
        setOption(player.m_mpv, "keepaspect", "no");
    }
    // Until the still's size is known the first frame is rendered as one
    // pixel: at the film's own size it could take a quarter of a gigabyte.
    player.m_renderSize = QSize(1, 1);
    if (!player.open(videoPath))
        return refuse(player.m_pictureTooLarge ? Still::Refusal::PictureTooLarge : Still::Refusal::Unreadable,
                      player.m_lastError);
    const qint64 length = player.lengthMs();
    if (ms < 0 || ms > length)
        return refuse(Still::Refusal::PastEnd);
    still.filmSize = player.videoSize();
    still.size = still.filmSize;
    if (width > 0) {
        const qint64 height = std::llround(double(width) * still.filmSize.height() / still.filmSize.width());
        still.size = QSize(width, int(std::min<qint64>(height, std::numeric_limits<int>::max())));
    }
    if (still.size.width() < 1 || still.size.height() < 1 || still.size.width() > MaxStillSide
        || still.size.height() > MaxStillSide)
        return refuse(Still::Refusal::SizeOutOfRange);
    player.m_renderSize = still.size;
    player.seek(ms);
    if (!player.waitFor(Wait::SeekDone, SeekTimeoutMs))
        return refuse(Still::Refusal::Unreadable,
                      player.m_failed ? player.m_lastError
                                      : QStringLiteral("the frame took too long to show"));
    player.renderFrame();
    still.image = player.frame();
    if (still.image.isNull())
        return refuse(Still::Refusal::Unreadable, QStringLiteral("no memory for the picture"));
    return still;
}

} // namespace tolvane
