#pragma once

#include <QString>
#include <QtGlobal>

namespace tolvane {

// The frame rate and length of a video file; 0 where they are unknown.
struct VideoFacts {
    double frameRate = 0;
    qint64 lengthMs = 0;
};

// Reads the facts of a video file: the rate a subtitle beside it is timed
// with, and the length a split starts from.
class VideoProbe {
public:
    virtual ~VideoProbe() = default;
    virtual VideoFacts probe(const QString &videoPath) const = 0;
};

// No video reader: every fact is unknown.
class NoVideoProbe final : public VideoProbe {
public:
    VideoFacts probe(const QString &) const override { return {}; }
};

// The one do-nothing reader, for an engine given no other.
const VideoProbe &noVideoProbe();

} // namespace tolvane
