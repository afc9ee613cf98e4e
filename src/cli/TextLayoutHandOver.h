#pragma once

namespace tolvane::cli {

// The name of the program beside tolvane-cli that has the font system.
inline constexpr char TextLayoutProgram[] = "tolvane-cli-layout";

// Replaces this process with TextLayoutProgram from this program's own
// folder, given the same arguments, standard streams and environment.
// Returns only when that program could not be started, after saying why.
int handOverToTextLayout(char *argv[]);

} // namespace tolvane::cli
