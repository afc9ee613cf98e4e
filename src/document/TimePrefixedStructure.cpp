#include "document/TimePrefixedStructure.h"

#include "document/DocumentStore.h"

namespace tolvane {

std::optional<SubtitleReading> readTimePrefixedStructure(const DocumentStore &)
{
    return std::nullopt;
}

} // namespace tolvane
