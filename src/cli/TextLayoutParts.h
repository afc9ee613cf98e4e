#pragma once

#include <memory>

namespace tolvane {
class TextMeasurer;
}

namespace tolvane::cli {

struct CommandRun;

// The parts of the commands that measure or draw text need the font system,
// which comes with Qt's GUI library and the dozens of libraries behind it:
// loading those took half the start of the tool and a third of its memory,
// for every command. They are linked into tolvane-cli-layout only, which
// sets them here before it runs; tolvane-cli hands a command line that
// needs them over to that program (needsTextLayout), and leaves them unset.
struct TextLayoutParts {
    std::unique_ptr<TextMeasurer> (*newMeasurer)() = nullptr; // wrap --resolution
    int (*snapshot)(CommandRun &run) = nullptr;
};

TextLayoutParts &textLayoutParts();

// The snapshot command, drawn by the part set above.
int runSnapshot(CommandRun &run);

} // namespace tolvane::cli
