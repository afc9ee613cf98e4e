#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace tolvane {

class DocumentStore;
struct Engine;

// The unit the split moment was given in: the radio button that is
// selected in the dialog. Messages name ranges in that unit.
enum class SplitUnit { Frame, Time };

constexpr int SegmentTextLimit = 12;
constexpr QStringView DefaultSegmentText = u"CD";

// The two new names: " " + segment text + "1" (or "2") before the
// extension of the file name, or after the name when it has none. Only the
// file name is looked at: a dot in a folder name is no extension.
struct SplitFileNames {
    QString first;
    QString second;
};
SplitFileNames splitFileNames(const QString &path, const QString &segmentText);

// Whether the moment lies strictly inside the subtitle.
bool splitMomentInside(const DocumentStore &store, qint64 moment);

// The moment the dialog proposes: half the length of the film when it is
// known (above 0), else the middle of the subtitle.
qint64 defaultSplitMoment(const DocumentStore &store, qint64 videoLengthMs);

// The frame field's text for a moment, and the most digits it takes: as
// many as the frame of the last end has.
QString splitFrameText(const DocumentStore &store, qint64 moment);
int splitFrameDigits(const DocumentStore &store);

// The time field's text for a moment.
QString splitTimeText(const DocumentStore &store, qint64 moment, bool commaInSubRip);

// The fields' rules when they are left: a text that reads as a frame or a
// time gives the new moment; otherwise nothing, and the field shows the
// moment in use again.
std::optional<qint64> splitMomentFromFrameText(const DocumentStore &store, QStringView text);
std::optional<qint64> splitMomentFromTimeText(QStringView text);

// The characters the fields take as typed (the control keys copy,
// backspace, paste and cut pass everywhere): digits in the frame field,
// digits, ":", "," and "." in the time field; the segment field refuses
// the characters a file name cannot or should not hold.
bool frameFieldAccepts(char16_t code);
bool splitTimeFieldAccepts(char16_t code);
bool segmentFieldAccepts(char16_t code);

// Whether a segment text may hold the character: what the field takes as
// typed, control characters and line breaks left out.
bool segmentTextHolds(QChar c);

// The segment text in use: "CD" for an empty one.
QString segmentTextOrDefault(const QString &text);

// The two files' texts, CR LF after every line: records that end by the
// moment go to the first file, the ones after it to the second with their
// times moved back by the moment; the record that spans the moment is
// divided between them. The form is the document's.
struct SplitTexts {
    QString first;
    QString second;
};
SplitTexts splitTexts(const DocumentStore &store, qint64 moment, bool commaInSubRip);

// OK of the dialog: checks the moment, asks before dividing a record and
// before replacing an existing file, and writes both files in the
// document's encoding, both or neither. Returns the names written, or
// nothing when the dialog stays open (a message said why).
std::optional<SplitFileNames> SplitSubtitle(Engine &engine, qint64 moment, SplitUnit unit,
                                            const QString &segmentText);

// "Load from video file part": the length of the chosen video (read by the
// caller, 0 when unknown) as the new moment; nothing after a message when
// the file is missing, its length unknown, or the film is not shorter than
// the subtitle.
std::optional<qint64> splitMomentFromVideo(Engine &engine, const QString &videoPath, qint64 lengthMs);

// The message after the split: which file was split into which two.
QString splitResultText(const Engine &engine, const SplitFileNames &names);

} // namespace tolvane
