#pragma once

#include "document/SubtitleReading.h"

#include <optional>

namespace tolvane {

// The events of a SubStation text (SSA v4 or Advanced SubStation v4+),
// converted into the SubRip form (kind SubRip; fileKind Ssa or AdvancedSsa,
// told by ScriptType, else the styles section's name, else the first field
// of the events' Format line, Marked or Layer, else the first event's).
// Taken only when an [Events] section (its name in any case) holds a
// Dialogue line; nothing otherwise, for the readers after this one.
// Each Dialogue line of [Events] is one cue, in file order, its fields
// placed by the Format line above it (the standard order before any), the
// last field taking the rest of the line. A Start or End that cannot be
// read is written as it stands, for the verification to name. The text is
// converted as convertSubStationText says.
// Counted in dropped, one each: a Style line, a Comment, Picture, Sound,
// Movie or Command event (or any other line [Events] cannot hold), an
// embedded font or picture, an event with nothing to show (not written),
// and the override codes of events written. The [Script Info] lines
// (title, ScriptType, PlayRes, ";" notes) are no formatting of the
// subtitles and are not counted. A Style line that runs into an event, its
// line break lost, gives that event too.
std::optional<SubtitleReading> readSubStation(const DocumentStore &store);

} // namespace tolvane
