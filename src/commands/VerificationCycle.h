#pragma once

namespace tolvane {

struct Engine;

// The verification cycle: editor text -> LineStore -> kind -> verification
// and repair -> records -> editor text. Returns whether it passed. The
// window's share (command states, value boxes) follows in the window.
bool TextInLines(Engine &engine);

} // namespace tolvane
