#include "cli/CliApplication.h"
#include "cli/CliOptions.h"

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

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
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
    return tolvane::cli::run(QCoreApplication::arguments());
}
