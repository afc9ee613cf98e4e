#include "document/SubViewer2Reader.h"

#include "document/DocumentStore.h"

namespace tolvane {

std::optional<SubtitleReading> readSubViewer2(const DocumentStore &)
{
    return std::nullopt;
}

} // namespace tolvane
