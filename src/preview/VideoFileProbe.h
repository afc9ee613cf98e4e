#pragma once

#include "document/VideoFacts.h"

namespace tolvane {

// Reads the facts of a video file through libavformat: the rate of the
// first video stream whose rate is 1..60 fps, to three decimals, the length of stream 0 (from its DURATION
// tag in Matroska, whose streams have no length field; the container's when the stream gives none), and the
// size of its pictures. Only a regular file is read, and the reading is bounded in bytes, in time and in the
// size of a frame it decodes, so a broken or huge file gives unknown facts rather than a frozen caller.
class VideoFileProbe final : public VideoProbe {
public:
    VideoFacts probe(const QString &videoPath) const override;
};

} // namespace tolvane
