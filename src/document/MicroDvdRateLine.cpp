#include "document/MicroDvdRateLine.h"

#include "document/DocumentStore.h"

namespace tolvane {

std::optional<SubtitleReading> readMicroDvdWithRateLine(const DocumentStore &)
{
    return std::nullopt;
}

} // namespace tolvane
