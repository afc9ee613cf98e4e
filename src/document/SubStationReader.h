#pragma once

#include "document/SubtitleReading.h"

#include <optional>

namespace tolvane {

// The events of a SubStation text (SSA v4 or Advanced SubStation): an
// [Events] section with Dialogue lines, read by its Format line, converted
// into the SubRip form (fileKind Ssa or AdvancedSsa, kind SubRip).
std::optional<SubtitleReading> readSubStation(const DocumentStore &store);

} // namespace tolvane
