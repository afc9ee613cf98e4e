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
    QtCommandLine qtCommandLine(argv[0]);
    QCoreApplication app(qtCommandLine.argc(), qtCommandLine.argv());
    return run(arguments);
}
