#pragma once

#include <QString>

namespace tolvane {

class DocumentStore;

// The records as a WebVTT text: the "WEBVTT" header, then one cue per
// record (times hh:mm:ss.mmm, the display lines), CR LF line breaks.
QString writeWebVtt(const DocumentStore &store);

} // namespace tolvane
