#pragma once

#include "document/SubtitleReading.h"

#include <optional>

namespace tolvane {

// A text whose first line is "WEBVTT", alone or followed by a blank or a
// tab and more text (a byte-order mark is gone by then).
bool isWebVttText(const DocumentStore &store);

// The cues of a WebVTT text converted into the SubRip form (fileKind
// WebVtt, kind SubRip); kind Unknown when it holds no cue.
SubtitleReading readWebVtt(const DocumentStore &store);

} // namespace tolvane
