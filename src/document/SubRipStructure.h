#pragma once

#include "document/SubtitleReading.h"

#include <optional>

namespace tolvane {

// A text of SubRip blocks (time line, text lines, blank line), with or
// without number lines, that the shares refused: read as it stands when its
// blocks are numbered, else converted with the numbers put in.
std::optional<SubtitleReading> readSubRipStructure(const DocumentStore &store);

} // namespace tolvane
