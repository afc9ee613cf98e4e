#include "document/SubStationReader.h"

#include "document/DocumentStore.h"

namespace tolvane {

std::optional<SubtitleReading> readSubStation(const DocumentStore &)
{
    return std::nullopt;
}

} // namespace tolvane
