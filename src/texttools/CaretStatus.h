#pragma once

#include "document/SubtitleKind.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace tolvane {

class DocumentStore;
class InterfaceTexts;
class SubtitleLineIndex;

// The subtitle the caret is in, as the status bar tells it.
struct CaretSubtitle {
    int number = 0; // 0: the caret is in none
    int count = 0;
    TimingBase base = TimingBase::None;
    // Its start and end (absent: not written, or not readable); the frames
    // in MicroDVD form only.
    std::optional<qint64> startMs;
    std::optional<qint64> endMs;
    std::optional<qint64> startFrame;
    std::optional<qint64> endFrame;

    bool operator==(const CaretSubtitle &) const = default;
};

// The subtitle holding caretLine by the index. While the records hold the
// text (verified, and as many as the index finds) its values are the
// records' (in MicroDVD form their frames at the rate they were made at);
// after an edit they are read from its time line as it stands, which
// lineText gives by its number (frames make times at the film's rate).
CaretSubtitle caretSubtitle(const DocumentStore &store, const SubtitleLineIndex &index, int caretLine,
                            const std::function<QString(int)> &lineText);

// "Line 12, Column 4".
QString caretPlaceText(const InterfaceTexts &texts, int line, int column);

// "Subtitle 3 of 12: 00:00:05,000 --> 00:00:06,500" in SubRip form,
// "Subtitle 3 of 12: {125}{162} 00:00:05,000 --> 00:00:06,480" in
// MicroDVD form, "Subtitle - of 12" outside every subtitle; the times with
// the SubRip separator in use.
QString caretSubtitleText(const InterfaceTexts &texts, const CaretSubtitle &subtitle, bool comma);

enum class VerificationShown { Verified, Edited, NotVerified };

// "Verified", or the state followed by the key that verifies.
QString verificationText(const InterfaceTexts &texts, VerificationShown state, const QString &verifyKey);

} // namespace tolvane
