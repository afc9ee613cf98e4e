#pragma once

namespace tolvane::cli {

// Prepares the heap for a large subtitle; see LargePageHeap.cpp. Called once,
// first thing in main.
void reserveLargePageHeap();

} // namespace tolvane::cli
