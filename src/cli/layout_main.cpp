#include "cli/CliApplication.h"
#include "cli/CliStart.h"
#include "cli/TextLayoutSetup.h"

// tolvane-cli with the font system: tolvane-cli hands it the command lines
// that measure or draw text, and it runs any other as well.
int main(int argc, char *argv[])
{
    using namespace tolvane::cli;
    prepareProcess();
    const QStringList arguments = argumentsOf(argc, argv);
    QtCommandLine qtCommandLine(argv[0]);
    const auto app = startTextLayout(qtCommandLine.argc(), qtCommandLine.argv());
    return run(arguments);
}
