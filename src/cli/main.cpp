#include "cli/CliApplication.h"
#include "cli/CliOptions.h"
#include "cli/LargePageHeap.h"
#include "document/FileNames.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace {

// Standard error carries the command's messages only; Qt's own notes about
// the platform (no runtime folder, no display) would read as ours.
void keepQtNotesQuiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

#include <fcntl.h>
#include <unistd.h>

namespace {

// A standard stream that was closed would be the next file the program
// opens, and text meant for it would land in that file. It is held by
// /dev/null instead: opened for reading, so that writes to standard output
// still fail and are reported; for writing on standard error.
void holdClosedStandardStreams()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1)
            continue;
        const int held = ::open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

// The arguments as given: a file name that is not valid UTF-8 keeps its
// bytes (Qt's own list would turn them into U+FFFD).
QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(tolvane::decodedFileName(QByteArray(argv[i])));
    return arguments;
}

} // namespace

int main(int argc, char *argv[])
{
    tolvane::cli::reserveLargePageHeap();
    holdClosedStandardStreams();
    const QStringList arguments = argumentsOf(argc, argv);
    // Measuring text needs the font system, which comes with a GUI
    // application; the offscreen platform lets it run without a display.
    std::unique_ptr<QCoreApplication> app;
    if (tolvane::cli::needsTextLayout(arguments)) {
        qInstallMessageHandler(keepQtNotesQuiet);
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Read again: the application took out the switches meant for Qt.
    return tolvane::cli::run(argumentsOf(argc, argv));
}
