#pragma once

#include "document/SubtitleKind.h"

#include <QString>
#include <QtGlobal>

namespace tolvane {

class DocumentStore;

// What the store holds about the document besides its lines and records,
// as a step of the history puts it back: its kind and form, its rates, the
// state of its verification, its change counts, the transform's points and
// the names a form switch gives it.
struct DocumentFacts {
    SubtitleKind Kind = SubtitleKind::Unknown;
    TimingBase Base = TimingBase::None;
    TimingBase CheckedFormButton = TimingBase::Frames;
    ValueUnit ValueUnits = ValueUnit::Frames;
    double FrameRate = 25.0;
    double AppliedFrameRate = 25.0;
    bool FrameRateFromVideo = false;
    bool MicroDvdFormatting = false;
    bool SubRipFormatting = false;
    bool Verified = false;
    bool VerificationPassed = false;
    bool CounterOrderAccepted = false;
    qint32 ChangeCount = 0;
    qint32 ReportedChangeCount = 0;
    bool TextEdited = false;
    qint64 FirstPointValue = 0;
    qint64 SecondPointValue = 1;
    int FirstPointLine = 0;
    int SecondPointLine = 1;
    QString OpenFileName;
    QString BackupFileName;

    static DocumentFacts of(const DocumentStore &store);
    bool operator==(const DocumentFacts &other) const;
    bool operator!=(const DocumentFacts &other) const { return !(*this == other); }
};

// Puts into the store each fact that differs between from and to, as from
// has it. The names go back only where nothing renamed the document since
// (a Save as after the step keeps its name).
void restoreFacts(DocumentStore &store, const DocumentFacts &from, const DocumentFacts &to);

} // namespace tolvane
