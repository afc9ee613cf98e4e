#pragma once

#include "document/SubtitleReading.h"

#include <optional>

namespace tolvane {

// A text whose first line starts with "WEBVTT" (a byte-order mark is gone
// by then). The header is well formed when a blank, a tab or nothing
// follows; a first line like "WEBVTTx" is taken all the same: no other
// kind's file starts so, and its cues read as WebVTT cues, with their
// faults pointed at, where refusing the file would show nothing.
bool isWebVttText(const DocumentStore &store);

// The cues of a WebVTT text converted into the SubRip form (fileKind
// WebVtt, kind SubRip); kind Unknown, and nothing converted, when it holds
// no cue with text.
//
// Each of these counts one in `dropped`: the header when it holds more than
// "WEBVTT" (a title, Kind:, Language:, Region: lines); a NOTE, STYLE or
// REGION block; a block of text before the first cue or after such a block;
// the settings of a cue ("align:start position:10%"); a cue with no text;
// and the pieces of cue text that WebVttCueText.h lists. Identifiers are
// left out uncounted: the SubRip counter stands in their place.
//
// Times [hh:]mm:ss.ttt, hours of one digit or more. A time line that cannot
// be read is written as it stands, for the verification to point at. A cue
// text ends at a blank line or at the next line holding "-->"; a block
// without a time line right after a cue is taken for more of its text (a
// stray blank line), as the SubRip rules join such text too.
SubtitleReading readWebVtt(const DocumentStore &store);

} // namespace tolvane
