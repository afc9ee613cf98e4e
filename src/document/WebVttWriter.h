#pragma once

#include <QString>

namespace tolvane {

class DocumentStore;

// The records as a WebVTT text: the "WEBVTT" line and a blank one, then one
// cue per record: its time line (hh:mm:ss.mmm, more hour digits when the
// time needs them) and its display lines, a blank line between cues; CR LF
// line breaks, one after the last line.
//
// <b>, <i> and <u> and their ends are kept (written in lower case); every
// other tag ("<font ...>", "<s>") is removed; an "&", "<" or ">" that is no
// part of a tag is written as an entity. A blank display line is left out,
// as is one that only removed tags held: either would end the cue.
//
// The times are read unsigned, as the SubRip form's writer reads them, so a
// time that is absent (NoValue) is the largest one: the cue is kept with its
// text, after the end of any film, rather than shown at a moment nobody
// gave it. The commands that write the form refuse such records before it
// gets this far.
QString writeWebVtt(const DocumentStore &store);

} // namespace tolvane
