#pragma once

#include <QSize>
#include <QString>
#include <QtGlobal>

namespace tolvane {

// The largest picture the program decodes, per side: a frame is held
// whole several times over while it is decoded, scaled and drawn, so a
// larger one could take gigabytes.
constexpr int MaxPictureSide = 8192;
// The largest still made of a film, per side.
constexpr int MaxStillSide = 10000;

// The frame rate and length of a video file; 0 where they are unknown.
struct VideoFacts {
    double frameRate = 0;
    qint64 lengthMs = 0;
    // The frame size of the first picture stream; empty when there is none
    // or it is unknown.
    QSize pictureSize;
    // A picture stream whose frames are wider or taller than
    // MaxPictureSide, or whose frames could not be read without decoding a
    // larger one: no frame of the file is decoded.
    bool pictureTooLarge = false;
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
