#pragma once

#include "document/VideoFacts.h"

namespace tolvane {

// Reads the frame rate and length of a video file through libavformat: the
// rate of the first video stream whose rate is 1..60 fps, to three decimals,
// and the length of stream 0 (the container's length when that stream gives
// none, as in Matroska). Only a regular file is read, and the reading is
// bounded in bytes and in time, so a broken or huge file gives unknown
// facts rather than a frozen caller.
class VideoFileProbe final : public VideoProbe {
public:
    VideoFacts probe(const QString &videoPath) const override;
};

} // namespace tolvane
