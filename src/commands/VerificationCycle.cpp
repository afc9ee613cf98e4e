#include "commands/VerificationCycle.h"

#include "commands/ReadingReport.h"
#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/EditorZone.h"
#include "document/Engine.h"
#include "document/FileReader.h"
#include "document/FormSwitch.h"
#include "document/KindDetection.h"
#include "document/LineLocation.h"
#include "document/RecordParser.h"
#include "document/RecordWriter.h"
#include "document/StoreScopes.h"
#include "document/SubtitleReading.h"
#include "texts/InterfaceTexts.h"
#include "verify/FaultSink.h"
#include "verify/RepairTimes.h"
#include "verify/VerifySubtitle.h"

namespace tolvane {

namespace {

// A line of the editor text without its LFs. In a CR LF text the LF of the
// previous line break opens every segment and is the only one: the line is
// then a view into the text. Any other LF, as a pasted text may hold, is
// dropped as well, in a copy.
void assignWithoutLineFeeds(QString &target, QStringView segment)
{
    if (segment.startsWith(u'\n'))
        segment = segment.sliced(1);
    qsizetype lf = segment.indexOf(u'\n');
    if (lf < 0) {
        target = segment.isEmpty() ? QString() : QString::fromRawData(segment.data(), segment.size());
        return;
    }
    target.clear();
    target.reserve(segment.size());
    qsizetype from = 0;
    while (lf >= 0) {
        target.append(segment.sliced(from, lf - from));
        from = lf + 1;
        lf = segment.indexOf(u'\n', from);
    }
    target.append(segment.sliced(from));
}

} // namespace

void EditorTextToLines(const QString &text, DocumentStore &store)
{
    const QStringView view(text);
    int line = 1;
    qsizetype pos = 0;
    while (true) {
        const qsizetype cr = view.indexOf(u'\r', pos);
        const qsizetype end = cr < 0 ? view.size() : cr;
        QString &target = store.LineStore[line];
        assignWithoutLineFeeds(target, view.sliced(pos, end - pos));
        if (line == MaxEntries || cr < 0)
            break;
        ++line;
        pos = cr + 1;
    }
    store.LineCount = line;
    while (store.LineCount > 0 && store.LineStore[store.LineCount].isEmpty())
        --store.LineCount;
    store.setLineSource(text, store.LineCount);
}

bool verifyAndParse(Engine &engine, bool contentChecked, FaultSink &sink)
{
    DocumentStore &store = engine.store;
    if (!contentChecked && !CheckTextContent(engine))
        return false;
    if (!store.JustLoaded) {
        SubtitleReading reading = ReadSubtitleKind(store);
        // A text of a kind that is converted (as pasted, say) is shown
        // converted, so that a fault is pointed at in the text the user
        // sees.
        if (reading.converted) {
            {
                const ProgrammaticUpdateScope update(store);
                engine.editor.setText(reading.text);
            }
            store.clearUsedEntries();
            splitFileText(reading.text, store);
        }
        store.Kind = reading.kind;
        store.Base = timingBaseFor(store.Kind);
        if (store.Kind != SubtitleKind::Unknown)
            ReportReading(engine, reading.dropped, reading.frameRate);
    }
    if (store.Kind == SubtitleKind::Unknown) {
        engine.dialogs.error(engine.texts.text(TextKey::UnknownSubtitleType));
        return false;
    }
    if (store.Base == TimingBase::Frames)
        store.RecordCount = store.LineCount;
    VerifySubtitle(engine, sink);
    if (!store.VerificationPassed)
        return false;
    ParseRecords(store);
    // The times now come from the frame numbers at the rate in use; a later
    // change of rate (a film's, one typed) rescales from it, whatever the
    // documents before this one were read with.
    if (store.Kind == SubtitleKind::MicroDvd)
        store.AppliedFrameRate = store.FrameRate;
    const LinesLeftOut leftOut = store.Kind == SubtitleKind::SubRip ? linesAfterLastBlock(store) : LinesLeftOut();
    RepairTimes(engine, sink);
    // The rewritten text drops them; the user is told which.
    if (store.VerificationPassed && leftOut.count > 0) {
        sink.repaired(leftOut.firstLine, Repair::LinesLeftOut);
        engine.dialogs.information(engine.texts.text(TextKey::LinesLeftOutNotice) + QLatin1Char(' ') + QString::number(leftOut.count)
                                   + QStringLiteral("\r\n\"") + leftOut.first + QLatin1Char('"'));
    }
    return store.VerificationPassed;
}

bool TextInLines(Engine &engine)
{
    DocumentStore &store = engine.store;
    if (!store.DocumentLoaded)
        return false;
    GetLocNr(store, engine.editor);
    // Right after opening, an editor that holds the very text the file's
    // lines were split from (a CR LF file read into the editor unchanged)
    // would give the same lines again, which opening already checked.
    const QString text = engine.editor.text();
    const bool linesCurrent = store.JustLoaded && !text.isEmpty() && text.constData() == store.LineSource.constData()
        && text.size() == store.LineSource.size();
    if (!linesCurrent) {
        store.clearUsedEntries();
        EditorTextToLines(text, store);
    }

    StoppingSink sink(engine);
    const bool passed = verifyAndParse(engine, linesCurrent, sink);
    store.Verified = passed;
    if (passed) {
        const qint32 beforeWriting = store.ChangeCount;
        ProgramLinesInText(engine);
        // SubRip display lines without text went in the writing.
        if (store.ChangeCount != beforeWriting)
            engine.dialogs.information(engine.texts.text(TextKey::ChangesMadeLead) + QLatin1Char(' ')
                                       + QString::number(qint64(store.ChangeCount) - beforeWriting)
                                       + QLatin1Char(' ') + engine.texts.text(TextKey::ChangesMadeTail));
        else if (!store.JustLoaded && store.ChangeCount == store.ReportedChangeCount)
            engine.dialogs.information(engine.texts.text(TextKey::VerifiedUnchanged));
        store.ReportedChangeCount = store.ChangeCount;
    }

    // The form radio buttons follow the document's form; checking one runs
    // its handler, which gives the file the form's extension.
    if (store.Base == TimingBase::Frames || store.Base == TimingBase::Times)
        checkFormButton(engine, store.Base, passed);

    if (store.RecordCount > 0) {
        store.FirstPointValue = store.RecordStart[1];
        store.SecondPointValue = store.RecordStart[store.RecordCount];
        store.FirstPointLine = 1;
        store.SecondPointLine = store.RecordCount;
    }
    store.LoadedFileName = store.OpenFileName;
    if (store.JustLoaded)
        store.ReloadFileName = store.OpenFileName;
    store.JustLoaded = false;
    return passed;
}

} // namespace tolvane
