#include "cli/TextLayoutParts.h"

#include "cli/CliExitStatus.h"
#include "texttools/TextMeasurer.h"

namespace tolvane::cli {

TextLayoutParts &textLayoutParts()
{
    static TextLayoutParts parts;
    return parts;
}

int runSnapshot(CommandRun &run)
{
    // Only the program with the font system is ever given this command.
    const auto draw = textLayoutParts().snapshot;
    return draw ? draw(run) : Failed;
}

} // namespace tolvane::cli
