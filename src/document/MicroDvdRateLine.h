#pragma once

#include "document/SubtitleReading.h"

#include <optional>

namespace tolvane {

// MicroDVD lines after a first line that gives the frame rate ({1}{1}23.976):
// the rate is taken and the lines after it are read (kind MicroDvd).
std::optional<SubtitleReading> readMicroDvdWithRateLine(const DocumentStore &store);

} // namespace tolvane
