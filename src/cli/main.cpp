#include "cli/CliApplication.h"
#include "cli/CliOptions.h"
#include "cli/CliStart.h"
#include "cli/TextLayoutHandOver.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    using namespace tolvane::cli;
    prepareProcess();
    const QStringList arguments = argumentsOf(argc, argv);
    // Measuring or drawing text needs the font system, which lives in the
    // program beside this one.
    if (needsTextLayout(arguments))
        return handOverToTextLayout(argv);
    QCoreApplication app(argc, argv);
    // Read again: the application took out the switches meant for Qt.
    return run(argumentsOf(argc, argv));
}
