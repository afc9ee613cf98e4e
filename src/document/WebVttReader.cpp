#include "document/WebVttReader.h"

#include "document/DocumentStore.h"

namespace tolvane {

bool isWebVttText(const DocumentStore &)
{
    return false;
}

SubtitleReading readWebVtt(const DocumentStore &)
{
    return {};
}

} // namespace tolvane
