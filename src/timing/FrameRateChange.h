#pragma once

#include "document/Dialogs.h"

#include <QString>

namespace tolvane {

class DocumentStore;
struct Engine;

// Rates the film's rate box accepts, and those the subtitle can be changed to.
constexpr double MinFrameRate = 1.0;
constexpr double MaxFrameRate = 60.0;
constexpr double MinTargetFrameRate = 5.0;

// Recomputes the times of a MicroDVD document from its frame numbers with
// FrameRate instead of AppliedFrameRate, so that every frame number stays.
// Counts nothing and leaves the editor text alone.
void RescaleRecords(DocumentStore &store);

// Sets the transform points to the first and the last record.
void ResetTransformPoints(DocumentStore &store);

// What leaving the film's rate box does once FrameRate holds the chosen
// rate: a MicroDVD document keeps its frame numbers (its times move), the
// points cover the whole document again, and the rate counts as applied.
void ApplyChosenFrameRate(Engine &engine);

// "Do it": keeps every time and writes the frame numbers of the target
// rate; every start and every end counts as a change. Returns false when
// nothing was done (no document, or the rate already in use); the caller
// then refreshes its value boxes for the new rate and runs ChangeReport.
bool ChangeFrameRate(Engine &engine, double targetRate);

// The video file beside the opened subtitle (same name, one of the video
// extensions in their order), or an empty text when there is none.
QString FindVideoFile(const QString &openFileName);

// Adopts the rate of the video beside the newly opened subtitle: FrameRate
// becomes the video's rate and MoviePath the video; a MicroDVD document
// keeps its frame numbers (its times follow), and the transform points
// cover the whole document. A video whose rate cannot be read leaves the
// rate in use; a MicroDVD document then marks MoviePath "Error" and tells
// the user to set the rate by hand. FrameRateFromVideo tells whether the
// rate was adopted.
void GetFrameRate(Engine &engine);

// Adopts the rate of a video the user chose or the preview loaded: FrameRate
// becomes its rate; a MicroDVD document keeps its frame numbers (its times
// follow) and its points cover the whole document again. A rate that
// cannot be read (outside 1..60 fps) leaves the rate in use and tells the
// user, with failureIcon, to set it by hand; then false.
bool AdoptVideoFrameRate(Engine &engine, const QString &videoPath, MessageIcon failureIcon);

} // namespace tolvane
