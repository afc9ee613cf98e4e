#pragma once

#include "document/SubtitleKind.h"

#include <QStringView>

namespace tolvane {

class DocumentStore;
struct Engine;

// The most characters a subtitle's text may hold, each line end counting as
// two (CR LF): over it Open refuses the file ("over 10MB").
constexpr qint64 MaxTextSize = 10485760;

// The text test over LineStore 1..LineCount; shows its own error.
bool CheckTextContent(Engine &engine);

// The kind test over LineStore 1..LineCount; shows nothing.
SubtitleKind DetectSubtitleKind(const DocumentStore &store);

// Likeness of a SubRip time line hh:mm:ss,mmm --> hh:mm:ss,mmm.
bool IsSubRipTimeLine(QStringView line);

// A time line written exactly so (with "," or "." before the milliseconds),
// as nearly every time line of a file is: it passes every time-line rule
// unchanged.
bool IsExactSubRipTimeLine(QStringView line);

} // namespace tolvane
