#pragma once

namespace tolvane {
struct Engine;
}

namespace tolvane::test {

// The SubRip block rules done the slow way, step by step: every insertion
// moves the following lines of LineStore, and an inserted empty line starts
// the whole pass over from line 1. The fast code must leave the same lines,
// counts, flags, messages and caret.
void literalVerifySubRipBlocks(Engine &engine);

} // namespace tolvane::test
