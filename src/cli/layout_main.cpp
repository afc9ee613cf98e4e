#include "cli/CliApplication.h"
#include "cli/CliStart.h"
#include "cli/TextLayoutSetup.h"

// tolvane-cli with the font system: tolvane-cli hands it the command lines
// that measure or draw text, and it runs any other as well.
int main(int argc, char *argv[])
{
    using namespace tolvane::cli;
    prepareProcess();
    const auto app = startTextLayout(argc, argv);
    // Read after the application took out the switches meant for Qt.
    return run(argumentsOf(argc, argv));
}
