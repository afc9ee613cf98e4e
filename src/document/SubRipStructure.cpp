#include "document/SubRipStructure.h"

#include "document/DocumentStore.h"

namespace tolvane {

std::optional<SubtitleReading> readSubRipStructure(const DocumentStore &)
{
    return std::nullopt;
}

} // namespace tolvane
