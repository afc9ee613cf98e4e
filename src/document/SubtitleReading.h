#pragma once

#include "document/SubtitleKind.h"

#include <QString>

namespace tolvane {

class DocumentStore;

// How the text in LineStore is read: by the rules of its kind as it stands,
// or converted first into lines those rules know (the SubRip form, or
// MicroDVD lines without the frame-rate line).
struct SubtitleReading {
    // The kind whose rules verify the lines (after the conversion, if any).
    SubtitleKind kind = SubtitleKind::Unknown;
    // The kind the text is written in.
    SubtitleKind fileKind = SubtitleKind::Unknown;
    // The lines were converted: text holds them, joined by CR LF, and
    // replaces the lines (and the editor text) before verification.
    bool converted = false;
    QString text;
    // Pieces of formatting and blocks that the converted form cannot hold
    // and that were left out (each reader states what counts as one).
    int dropped = 0;
    // A frame rate the text itself gives (MicroDVD's first line), 0 when
    // it gives none.
    double frameRate = 0.0;
};

// The kind of the text in LineStore 1..LineCount. A WebVTT text is told by
// its header; every other text by the shares of DetectSubtitleKind, and,
// only when no kind reaches its share, by the readings of its structure in
// turn: SubRip blocks, SubStation events (SSA and Advanced SubStation),
// SubViewer 2.0, time-prefixed lines, MicroDVD lines after a frame-rate
// line. Each reading is one pass over the lines; the first that takes the
// text decides. Shows nothing.
SubtitleReading ReadSubtitleKind(const DocumentStore &store);

} // namespace tolvane
