#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace tolvane::test {

// Short videos made by ffmpeg while the tests run; none is kept in the
// source tree.

// ffmpeg's input arguments for a generated picture or sound.
inline QStringList testPicture(const char *rate, const char *seconds)
{
    return QStringList{"-f", "lavfi", "-i",
                       QStringLiteral("testsrc=size=64x48:rate=%1:duration=%2")
                           .arg(QLatin1String(rate), QLatin1String(seconds))};
}

// A black picture of the given size, for drawing over.
inline QStringList blackPicture(const char *size, const char *rate, const char *seconds)
{
    return QStringList{"-f", "lavfi", "-i",
                       QStringLiteral("color=c=black:size=%1:rate=%2:duration=%3")
                           .arg(QLatin1String(size), QLatin1String(rate), QLatin1String(seconds))};
}

inline QStringList sineSound(const char *seconds)
{
    return QStringList{"-f", "lavfi", "-i", QStringLiteral("sine=duration=%1").arg(QLatin1String(seconds))};
}

// The ffmpeg program, or an empty text when it is not installed.
inline QString ffmpegProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

// Runs ffmpeg with the arguments, the output file last. True when it made
// the file.
inline bool makeVideo(const QString &ffmpeg, const QStringList &arguments, const QString &output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(ffmpeg, QStringList{"-hide_banner", "-loglevel", "error", "-nostdin", "-y"} + arguments
                              + QStringList{output});
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

} // namespace tolvane::test
