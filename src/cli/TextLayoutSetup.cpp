#include "cli/TextLayoutSetup.h"

#include "cli/CliSnapshot.h"
#include "cli/TextLayoutParts.h"
#include "layout/TextLayoutMeasurer.h"

#include <QGuiApplication>

#include <cstdio>

namespace tolvane::cli {

namespace {

// Standard error carries the command's messages only; Qt's own notes about
// the platform (no runtime folder, no display) would read as ours.
void keepQtNotesQuiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

std::unique_ptr<TextMeasurer> newLayoutMeasurer()
{
    return std::make_unique<TextLayoutMeasurer>();
}

} // namespace

std::unique_ptr<QCoreApplication> startTextLayout(int &argc, char *argv[])
{
    TextLayoutParts &parts = textLayoutParts();
    parts.newMeasurer = newLayoutMeasurer;
    parts.snapshot = drawSnapshot;
    qInstallMessageHandler(keepQtNotesQuiet);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace tolvane::cli
