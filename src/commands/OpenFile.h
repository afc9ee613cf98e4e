#pragma once

namespace tolvane {

struct Engine;

// Loads OpenFileName into the empty store, refuses empty, oversized and
// non-text files and unknown kinds, puts the text into the editor and runs
// the first verification cycle. Every refusal shows its message and leaves
// the store empty. Returns whether a document is loaded.
bool OpenFile(Engine &engine);

} // namespace tolvane
