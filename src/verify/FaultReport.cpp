/*
 * Turns a fault found by verification into a box text, a cleared VerificationPassed and a caret
 * position. StoppingSink takes the faults from the rules: a line fault goes through
 * ReportLineFault, which quotes the line from LineStore and then brings the editor up to date,
 * while a time fault quotes the text it is given and leaves the editor alone. The caret is placed
 * last on both paths, once the editor holds the text that the line number counts in.
 */
#include "verify/FaultReport.h"

#include "verify/FaultSink.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/EditorZone.h"
#include "document/Engine.h"
#include "document/LineLocation.h"
#include "document/StoreScopes.h"
#include "texts/InterfaceTexts.h"

#include <algorithm>

namespace tolvane {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// Lines are counted from 1, and the clamp keeps a LineCount outside the store from being used as
// an index. The first loop only sizes the buffer, counting a break for the last line too: "ab" and
// "c" reserve 7 units for a text of 5.
QString joinedLines(const DocumentStore &store)
{
    const int count = std::clamp(store.LineCount, 0, MaxEntries);
    qsizetype size = 0;
    for (int i = 1; i <= count; ++i)
        size += store.LineStore[i].size() + 2;

    QString text;
    text.reserve(size);
    for (int i = 1; i <= count; ++i) {
        // The break goes before each line but the first, so the text has no break at its end.
        if (i > 1)
            text += LineBreak;
        text += store.LineStore[i];
    }
    return text;
}

} // namespace

QString lineFaultText(const Engine &engine, int line, const QString &lineText, const QString &reason)
{
    return lineFaultText(engine.texts, line, lineText, reason);
}

QString lineFaultText(const InterfaceTexts &texts, int line, const QString &lineText, const QString &reason)
{
    QString text = texts.text(TextKey::ProblemsWithLine) + QLatin1Char(' ') + QString::number(line)
        + QLatin1Char(':') + LineBreak + QLatin1Char('"') + lineText + QLatin1Char('"');
    if (!reason.isEmpty())
        text += LineBreak + reason;
    return text;
}

void ReportLineFault(Engine &engine, int line, const QString &reason, int column)
{
    DocumentStore &store = engine.store;
    store.VerificationPassed = false;

    // A line outside the store has no text to quote; the report still names it.
    const QString lineText = line >= 1 && line <= MaxEntries ? store.LineStore[line] : QString();
    engine.dialogs.error(lineFaultText(engine, line, lineText, reason));

    // Repairs made before the fault must be on screen, or the line number of
    // the report would not match the editor.
    ShowRepairedLines(engine);
    GoToLocNr(engine, line, column, true);
}

void ShowRepairedLines(Engine &engine)
{
    DocumentStore &store = engine.store;
    // ReportedChangeCount is only read here, so the repairs still count as unreported afterwards.
    if (store.ChangeCount <= store.ReportedChangeCount)
        return;
    // The scope needs a name: it then lasts until the function returns and spans setText, where an
    // unnamed temporary would end at once.
    const ProgrammaticUpdateScope update(store);
    engine.editor.setText(joinedLines(store));
}

// The line text passed in is ignored in favour of LineStore, so the rules must have their repairs
// in the store before they report.
void StoppingSink::lineFault(int line, int column, const QString &, const QString &reason)
{
    ReportLineFault(m_engine, line, reason, column);
}

// The times are checked in the text written from the records, which the
// editor already shows.
void StoppingSink::timeFault(int line, const QString &lineText, const QString &reason)
{
    m_engine.dialogs.error(lineFaultText(m_engine, line, lineText, reason));
    m_engine.store.VerificationPassed = false;
    GoToLocNr(m_engine, line, 1, true);
}

TextKey repairTextKey(Repair what)
{
    // Without a default label, compilers can warn when a new Repair has no case here.
    switch (what) {
    case Repair::LineEnds:
        return TextKey::RepairLineEnds;
    case Repair::EmptyLine:
        return TextKey::RepairEmptyLine;
    case Repair::FrameBraces:
        return TextKey::RepairFrameBraces;
    case Repair::BlockLines:
        return TextKey::RepairBlockLines;
    case Repair::Renumbered:
        return TextKey::RepairRenumbered;
    case Repair::TimeLine:
        return TextKey::RepairTimeLine;
    case Repair::RecordWithoutText:
        return TextKey::RepairRecordWithoutText;
    case Repair::Times:
        return TextKey::RepairTimes;
    case Repair::Overlap:
        return TextKey::RepairOverlap;
    case Repair::Merged:
        return TextKey::RepairMerged;
    case Repair::DisplayLines:
        return TextKey::RepairDisplayLines;
    case Repair::RepeatedTag:
        return TextKey::RepairRepeatedTag;
    case Repair::LinesLeftOut:
        break;
    }
    return TextKey::RepairLinesLeftOut;
}

// In "{1x}{20}" the MicroDVD rules, without advanced repair, pass the x found at column 3.
QString CharacterFault(const Engine &engine, QChar found)
{
    return QLatin1Char('"') + QString(found) + QStringLiteral("\" ") + engine.texts.text(TextKey::IsNotANumber);
}

QString CharacterFault(QChar found, QChar expectedSeparator)
{
    return QLatin1Char('"') + QString(found) + QStringLiteral("\"<>\"") + QString(expectedSeparator)
        + QLatin1Char('"');
}

} // namespace tolvane
