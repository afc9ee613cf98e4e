#pragma once

namespace tolvane::cli {

// The name of the program beside tolvane-cli that has the font system.
inline constexpr char TextLayoutProgram[] = "tolvane-cli-layout";

// Where an installed tree keeps it, from tolvane-cli's own folder
// (bin/ to libexec/tolvane/, as the build's install folders say).
inline constexpr char TextLayoutFolderFromPrograms[] = TOLVANE_LAYOUT_FOLDER_FROM_PROGRAMS;

// Replaces this process with TextLayoutProgram, given the same arguments,
// standard streams and environment: the one in this program's own folder,
// else the one in TextLayoutFolderFromPrograms; never one on the search
// path. Returns only when neither could be started, after saying why.
int handOverToTextLayout(char *argv[]);

} // namespace tolvane::cli
