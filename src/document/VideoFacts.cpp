/*
 * Holds the one shared NoVideoProbe, built on the first call.
 */
#include "document/VideoFacts.h"

namespace tolvane {

const VideoProbe &noVideoProbe()
{
    static const NoVideoProbe none;
    return none;
}

} // namespace tolvane
