#include "document/SubtitleReading.h"

#include "document/DocumentStore.h"
#include "document/KindDetection.h"
#include "document/MicroDvdRateLine.h"
#include "document/SubRipStructure.h"
#include "document/SubStationReader.h"
#include "document/SubViewer2Reader.h"
#include "document/TimePrefixedStructure.h"
#include "document/WebVttReader.h"

namespace tolvane {

SubtitleReading ReadSubtitleKind(const DocumentStore &store)
{
    // Its times (minutes without hours, a dot before the milliseconds) would
    // be misread by the SubRip rules, whose share a WebVTT text may reach.
    if (isWebVttText(store))
        return readWebVtt(store);

    SubtitleReading reading;
    reading.kind = DetectSubtitleKind(store);
    reading.fileKind = reading.kind;
    if (reading.kind != SubtitleKind::Unknown)
        return reading;

    using Reader = std::optional<SubtitleReading> (*)(const DocumentStore &);
    static constexpr Reader readers[] = {
        readSubRipStructure, readSubStation, readSubViewer2, readTimePrefixedStructure, readMicroDvdWithRateLine,
    };
    for (const Reader read : readers) {
        if (std::optional<SubtitleReading> found = read(store))
            return *std::move(found);
    }
    return reading;
}

} // namespace tolvane
