#pragma once

#include "document/StoreArray.h"
#include "document/SubtitleKind.h"
#include "document/TextEncoding.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QtGlobal>

namespace tolvane {

constexpr int MaxEntries = 250000; // capacity of the line store and of the records
constexpr qint32 NoValue = -1;     // absent or undeterminable start/end value

// The one document of the process: its lines, its records, its flags and
// file names. Arrays are indexed from 1 (entry 0 is never used) and have
// room for MaxEntries from the start, taking memory only as entries are
// used; operations clear only the entries they used.
class DocumentStore {
public:
    DocumentStore();

    // Lines of text without line breaks, as in the file or the editor. A
    // line that no rule changed is a view into LineSource, the text it was
    // split from or written into, and takes no memory of its own.
    StoreArray<QString> LineStore;
    QString LineSource;
    // Makes text the LineSource, after the lines split from it or written
    // into it were stored: lines still viewing the previous source keep it
    // (or a copy of theirs), so that none points into a released text.
    // Lines 1 to freshLines are known to have just been taken from text (or
    // to be copies of their own) and are not looked at.
    void setLineSource(const QString &text, int freshLines = 0);
    // The text those lines view: the previous source itself when they view
    // nothing else, or else their copies made together into one text. A
    // shorter rewrite (MicroDVD form after SubRip form, with a fourth of the
    // lines) leaves hundreds of thousands of lines past LineCount.
    QString KeptLines;
    int LineCount = 0;

    // Records: times in milliseconds (NoValue when absent), text with the
    // display lines joined by "|".
    StoreArray<qint32> RecordStart;
    StoreArray<qint32> RecordEnd;
    StoreArray<QString> RecordText;
    int RecordCount = 0;

    SubtitleKind Kind = SubtitleKind::Unknown; // SubtitleKind
    TimingBase Base = TimingBase::None;        // TimingBase
    double FrameRate = 25.0;
    ValueUnit ValueUnits = ValueUnit::Frames;

    bool DocumentLoaded = false;
    qint32 ChangeCount = 0;
    qint32 ReportedChangeCount = 0;
    bool TextEdited = false;
    bool JustLoaded = false;
    bool ProgrammaticUpdate = false;
    bool MicroDvdFormatting = false;
    bool SubRipFormatting = false;
    bool ConvertWarningDisabled = false;

    // Verification state. Verified: the editor text passed the verification
    // cycle since it was last edited.
    bool Verified = false;
    bool VerificationPassed = false;
    bool CounterOrderAccepted = false;

    // The form radio button that is checked (rbMicroDVD = Frames,
    // rbSubRip = Times). Checking the other one runs the form switch.
    TimingBase CheckedFormButton = TimingBase::Frames;

    // Line location.
    int CaretLine = 1;
    int CaretColumn = 1;
    bool LineHighlighted = false;

    // Two-point transform points, reset to the whole document by verification.
    qint64 FirstPointValue = 0;
    qint64 SecondPointValue = 1;
    int FirstPointLine = 0;
    int SecondPointLine = 1;

    // Retiming values: the factor and the amount (ms) as the boxes hold them
    // (-1 while a box is empty), with the last values that passed the range
    // check; the rate the MicroDVD times were last computed with.
    double Multiplier = 1.0;
    double LastMultiplier = 1.0;
    qint32 ShiftValue = 0;
    qint32 LastShiftValue = 0;
    double AppliedFrameRate = 25.0;

    // The video the preview plays, found beside the subtitle or chosen; the
    // text "Error" marks one that was rejected, so that it is neither
    // searched for again nor played. Kept for the whole run.
    QString MoviePath;
    // The film's rate was read from the video beside the document when it
    // was opened (its box is drawn blue, not red).
    bool FrameRateFromVideo = false;

    // The last moment the split confirmed (ms); a new document starts at 0.
    qint64 SplitPoint = 0;

    // When NoSubtitleNotice last ran; two runs close together show the box.
    QDateTime LastNoSubtitleNotice = QDateTime::currentDateTimeUtc();

    QString OpenFileName;
    QString LoadedFileName;
    QString BackupFileName;
    QString ReloadFileName;
    // The file the document's text was last read from or written to: the
    // backup of another file never replaces it.
    QString SourceFileName;
    int OpenedAttributes = 0; // permission bits found before reading; 0 without document
    TextEncoding Encoding;    // how the file was read, and so how it is written
    // The encoding the user chose for a file (by its absolute name), used
    // whenever this run reads it again; a new document keeps them.
    QHash<QString, TextEncoding> ChosenEncodings;
    QDateTime LastAutoSaveTime;


    // The document counts as changed when the program or the user changed it
    // since load or save.
    bool isChanged() const { return ChangeCount > 0 || TextEdited; }

    QString savFileName() const { return OpenFileName + QStringLiteral(".sav"); }

    // The auto-save copy this run wrote for the document, empty when none.
    // Only that copy is ever deleted: one left behind by a crash is the only
    // copy of its edits.
    QString WrittenSavFile;
    void discardWrittenSavFile();
    // The user was told that the auto-save copy could not be written; told
    // again only after a copy was written or another document was opened.
    bool SavCopyFailureShown = false;

    // Empties the document part of the store (the engine share of
    // Reinitialization): lines, records, counters, flags, names, the
    // auto-save copy this run wrote.
    void Reinitialization();

    // Clears LineStore and the records up to max(LineCount, RecordCount).
    void clearUsedEntries();
};

} // namespace tolvane
