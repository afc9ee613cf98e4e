#include "document/DocumentStore.h"

#include "document/FileNames.h"
#include "document/HeldText.h"
#include "document/RegularFiles.h"

#include <algorithm>
#include <utility>

namespace tolvane {

DocumentStore::DocumentStore()
    : LineStore(MaxEntries + 1)
    , RecordStart(MaxEntries + 1)
    , RecordEnd(MaxEntries + 1)
    , RecordText(MaxEntries + 1)
{
}

void DocumentStore::clearUsedEntries()
{
    const int used = std::min(std::max(LineCount, RecordCount), MaxEntries);
    for (int i = 1; i <= used; ++i) {
        LineStore[i].clear();
        RecordStart[i] = 0;
        RecordEnd[i] = 0;
        RecordText[i].clear();
    }
}

void DocumentStore::setLineSource(const QString &text, int freshLines)
{
    const QString previous = std::exchange(LineSource, text);
    if (previous.isEmpty())
        return;
    // The same text (a later split of it) keeps every view valid, as long
    // as what holds its characters stays.
    if (previous.constData() == text.constData()) {
        if (!holdsItsCharacters(text))
            LineSource = previous;
        return;
    }
    const auto within = [](const QString &line, const QString &source) {
        return !line.isEmpty() && line.constData() >= source.constData()
            && line.constData() < source.constData() + source.size();
    };
    const std::size_t used = LineStore.usedCount();
    const std::size_t first = std::size_t(std::clamp(freshLines + 1, 0, MaxEntries + 1));
    qsizetype size = 0;
    bool viewsPrevious = false;
    bool viewsKept = false;
    for (std::size_t i = first; i < used; ++i) {
        const QString &line = std::as_const(LineStore)[i];
        if (within(line, previous)) {
            viewsPrevious = true;
            size += line.size();
        } else if (within(line, KeptLines)) {
            viewsKept = true;
            size += line.size();
        }
    }
    // Lines kept earlier that are all that is left stay where they are:
    // every later rewrite would otherwise copy them again.
    if (!viewsPrevious) {
        if (!viewsKept)
            KeptLines.clear();
        return;
    }
    // Only the previous text is viewed: it is kept whole, which costs no
    // memory that was not in use already, where copying the lines out
    // would take more. (A text that only views its characters cannot keep
    // them: its lines are copied.)
    if (!viewsKept && holdsItsCharacters(previous)) {
        KeptLines = previous;
        return;
    }
    const QString earlierKept = KeptLines;
    QString kept(size, Qt::Uninitialized);
    QChar *at = kept.data();
    for (std::size_t i = first; i < used; ++i) {
        const QString &line = std::as_const(LineStore)[i];
        if (!within(line, previous) && !within(line, earlierKept))
            continue;
        const qsizetype length = line.size();
        std::copy_n(line.constData(), length, at);
        LineStore[i] = QString::fromRawData(at, length);
        at += length;
    }
    KeptLines = kept;
}

void DocumentStore::discardWrittenSavFile()
{
    if (!WrittenSavFile.isEmpty() && fileNameKind(WrittenSavFile) == FileNameKind::Regular)
        removeFile(WrittenSavFile);
    WrittenSavFile.clear();
}

void DocumentStore::Reinitialization()
{
    LineHighlighted = false;
    CounterOrderAccepted = false;

    clearUsedEntries();
    setLineSource(QString());

    ChangeCount = 0;
    ReportedChangeCount = 0;
    TextEdited = false;
    DocumentLoaded = false;
    Verified = false;
    Kind = SubtitleKind::Unknown;
    Base = TimingBase::None;
    FrameRateFromVideo = false;
    BackupFileName.clear();

    // A normal close discards the auto-save copy the program made.
    discardWrittenSavFile();
    SavCopyFailureShown = false;

    OpenFileName.clear();
    LoadedFileName.clear();
    SourceFileName.clear();

    RecordCount = 0;
    LineCount = 0;
    OpenedAttributes = 0;
    Encoding = {};

    ValueUnits = ValueUnit::Frames;
    FirstPointValue = 0;
    SecondPointValue = 1;
    FirstPointLine = 0;
    SecondPointLine = 1;
    // The factor and amount boxes go back to "1" and "0"; the last accepted
    // values and the rates stay.
    Multiplier = 1.0;
    ShiftValue = 0;
    CheckedFormButton = TimingBase::Frames;
    SplitPoint = 0;
    JustLoaded = false;
    ProgrammaticUpdate = false;
}

} // namespace tolvane
