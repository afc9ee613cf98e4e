#include "document/DocumentStore.h"

#include "document/FileNames.h"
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

void DocumentStore::setLineSource(const QString &text)
{
    const QString previous = std::exchange(LineSource, text);
    // The same text (a later split of it) keeps every view valid.
    if (previous.isEmpty() || previous.constData() == text.constData())
        return;
    const QChar *begin = previous.constData();
    const QChar *end = begin + previous.size();
    for (std::size_t i = 0; i < LineStore.usedCount(); ++i) {
        const QString &line = std::as_const(LineStore)[i];
        if (!line.isEmpty() && line.constData() >= begin && line.constData() < end)
            LineStore[i] = QString(line.constData(), line.size());
    }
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
