// The film player on a 1080p H.264 film made by ffmpeg at start (or the
// film named by TOLVANE_BENCH_FILM): the time from Play to the first frame
// painted, the processor time while it plays, and how long a key pressed
// in an editor waits while the frames are rendered on the same thread.
// Rendered at a window's size (960x540) and at the film's own size.

#include "bench/BenchMain.h"

#include "preview/MpvPlayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

namespace tolvane::bench {

namespace {

QString filmPath;

QString makeFilm(const QTemporaryDir &folder)
{
    const QString path = folder.filePath(QStringLiteral("1080p.mp4"));
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                 {"-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                  "testsrc2=size=1920x1080:rate=24000/1001:duration=20", "-c:v", "libx264", "-preset", "veryfast",
                  "-pix_fmt", "yuv420p", path});
    return ffmpeg.waitForFinished(600000) && ffmpeg.exitCode() == 0 ? path : QString();
}

// Processor time of the whole process (every thread of mpv's too), in ms.
double processorMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// What the preview window does with each frame: paint it.
void paintFrame(const MpvPlayer &player, QImage &surface)
{
    QPainter painter(&surface);
    painter.drawImage(0, 0, player.frame());
}

QSize renderSize(int window)
{
    return window ? QSize(960, 540) : QSize();
}

void playToFirstFrame(benchmark::State &state)
{
    MpvPlayer player;
    player.setRenderSize(renderSize(int(state.range(0))));
    QImage surface(1920, 1080, QImage::Format_RGB32);
    if (!player.open(filmPath)) {
        state.SkipWithError("the film did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        player.pause();
        player.seek(1000);
        QEventLoop settle;
        QTimer::singleShot(300, &settle, &QEventLoop::quit);
        settle.exec();
        state.ResumeTiming();
        QEventLoop wait;
        QObject::connect(&player, &MpvPlayer::frameChanged, &wait, [&] {
            paintFrame(player, surface);
            wait.quit();
        });
        QTimer::singleShot(5000, &wait, &QEventLoop::quit);
        player.play();
        wait.exec();
    }
}

// Plays 8 s; reports the processor use (100 = one core) and the key wait.
void whilePlaying(benchmark::State &state)
{
    MpvPlayer player;
    player.setRenderSize(renderSize(int(state.range(0))));
    QImage surface(1920, 1080, QImage::Format_RGB32);
    QObject::connect(&player, &MpvPlayer::frameChanged, &player, [&] { paintFrame(player, surface); });
    QPlainTextEdit editor;
    editor.setPlainText(QStringLiteral("{1}{25}A line of the subtitle"));
    if (!player.open(filmPath)) {
        state.SkipWithError("the film did not open");
        return;
    }
    double cpu = 0;
    double worstKeyMs = 0;
    double keyMsSum = 0;
    int keys = 0;
    for (auto _ : state) {
        player.seek(0);
        player.play();
        const double startCpu = processorMs();
        QElapsedTimer clock;
        clock.start();
        // A key every 97 ms, posted as the window system would queue it.
        QTimer keyTimer;
        QElapsedTimer posted;
        bool pending = false;
        QObject::connect(&keyTimer, &QTimer::timeout, &editor, [&] {
            if (pending)
                return;
            pending = true;
            posted.start();
            QCoreApplication::postEvent(&editor, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
            QCoreApplication::postEvent(&editor, new QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a"));
        });
        QObject::connect(&editor, &QPlainTextEdit::textChanged, &editor, [&] {
            if (!pending)
                return;
            pending = false;
            const double waited = posted.nsecsElapsed() / 1e6;
            worstKeyMs = std::max(worstKeyMs, waited);
            keyMsSum += waited;
            ++keys;
        });
        keyTimer.start(97);
        QEventLoop loop;
        QTimer::singleShot(8000, &loop, &QEventLoop::quit);
        loop.exec();
        keyTimer.stop();
        cpu += (processorMs() - startCpu) * 100.0 / double(clock.elapsed());
        player.pause();
    }
    state.counters["cpu_percent"] = cpu / double(state.iterations());
    state.counters["key_ms_mean"] = keys ? keyMsSum / keys : 0;
    state.counters["key_ms_worst"] = worstKeyMs;
}

} // namespace

} // namespace tolvane::bench

int main(int argc, char **argv)
{
    using namespace tolvane::bench;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    tolvane::MpvPlayer::setSilent(true);
    QTemporaryDir folder;
    filmPath = qEnvironmentVariable("TOLVANE_BENCH_FILM");
    if (filmPath.isEmpty())
        filmPath = makeFilm(folder);
    if (filmPath.isEmpty())
        return 1;
    for (const int window : {1, 0}) {
        const std::string size = window ? "960x540" : "1920x1080";
        registerTimed("PlayToFirstFrame/1080p-h264-at-" + size, playToFirstFrame)->Arg(window)->Iterations(10);
        registerTimed("Playing8s/1080p-h264-at-" + size, whilePlaying)->Arg(window)->Iterations(1);
    }
    return runRegistered(argc, argv);
}
