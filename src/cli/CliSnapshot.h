#pragma once

namespace tolvane::cli {

struct CommandRun;

// A still of the film VIDEO at a moment, with the subtitle the preview
// shows over it then, drawn as the preview draws it in the player font of
// the configuration, written as a PNG.
int drawSnapshot(CommandRun &run);

} // namespace tolvane::cli
