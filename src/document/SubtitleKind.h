#pragma once

namespace tolvane {

// The kind that kind detection found for the current text.
enum class SubtitleKind {
    Unknown = 0,
    MicroDvd = 1,
    SubRip = 2,
    SubViewer = 3,
    Ssa = 4,
    TimePrefixed = 5,
    // Kinds that are converted into the SubRip form as they are read: the
    // lines the rules see are then SubRip lines, and these name only what
    // the file was written in.
    WebVtt = 6,
    AdvancedSsa = 7,
};

// The form in which the document is held in the editor and saved.
enum class TimingBase {
    None = 0,
    Frames = 1, // MicroDVD form
    Times = 2,  // SubRip form
};

// The unit in which the timing boxes show start and end values.
enum class ValueUnit : int { Frames = 1, Time = 2 };

// Frames for MicroDVD, times for every other known kind.
constexpr TimingBase timingBaseFor(SubtitleKind kind)
{
    switch (kind) {
    case SubtitleKind::Unknown:
        return TimingBase::None;
    case SubtitleKind::MicroDvd:
        return TimingBase::Frames;
    default:
        return TimingBase::Times;
    }
}

} // namespace tolvane
