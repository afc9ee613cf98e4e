#pragma once

#include "document/SubtitleReading.h"

#include <optional>

namespace tolvane {

// A text whose non-empty lines are mostly time-prefixed lines (h:mm:ss: or
// hh:mm:ss:), converted into the SubRip form (fileKind TimePrefixed, kind
// SubRip).
std::optional<SubtitleReading> readTimePrefixedStructure(const DocumentStore &store);

} // namespace tolvane
