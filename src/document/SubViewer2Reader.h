#pragma once

#include "document/SubtitleReading.h"

#include <optional>

namespace tolvane {

// A SubViewer 2.0 text ([INFORMATION] header, hh:mm:ss.cc,hh:mm:ss.cc time
// lines, [br] line breaks) converted into the SubRip form (fileKind
// SubViewer, kind SubRip).
std::optional<SubtitleReading> readSubViewer2(const DocumentStore &store);

} // namespace tolvane
