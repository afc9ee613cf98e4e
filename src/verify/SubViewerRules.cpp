/*
 * Finds the time lines of a SubViewer file, repairs or reports them, and then judges by their
 * number whether the file is of this kind at all. A loose score picks the lines out, so a damaged
 * time line is still found; the exact pattern is applied only to lines so chosen, and other lines
 * pass untouched. The AdvancedRepair setting decides between rewriting a line in LineStore and
 * sending its fault to the sink.
 */
#include "verify/SubViewerRules.h"

#include "document/CharacterClasses.h"
#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/Settings.h"
#include "texts/InterfaceTexts.h"
#include "verify/FaultReport.h"
#include "verify/FaultSink.h"

#include <QString>

#include <algorithm>
#include <cstdlib>

namespace tolvane {

namespace {

// hh:mm:ss.cc,hh:mm:ss.cc; 'd' stands for a digit.
constexpr char16_t TimeLinePattern[] = u"dd:dd:dd.dd,dd:dd:dd.dd";
constexpr int TimeLineLength = 23;
constexpr int HalfLength = 11; // one time, hh:mm:ss.cc

const QString ZeroTime = QStringLiteral("00:00:00.00");

bool matchesPatternAt(QChar c, char16_t expected)
{
    return expected == u'd' ? isDigit(c) : c.unicode() == expected;
}

// One time hh:mm:ss.cc at the 0-based offset from.
bool isHalfTime(const QString &line, qsizetype from)
{
    for (int p = 0; p < HalfLength; ++p) {
        // The offset moves only the place in the line; the first 11 characters of the pattern
        // serve for either half.
        if (!matchesPatternAt(line.at(from + p), TimeLinePattern[p]))
            return false;
    }
    return true;
}

// Returns false after sending a fault to the sink.
bool checkStrictly(Engine &engine, FaultSink &sink, int i)
{
    const QString &line = engine.store.LineStore[i];
    if (line.size() != TimeLineLength) {
        // Positions sent to the sink count from 1, so this one lies just past the last character.
        sink.lineFault(i, int(line.size()) + 1, line, engine.texts.text(TextKey::LineTooShort));
        return false;
    }
    for (int p = 0; p < TimeLineLength; ++p) {
        const char16_t expected = TimeLinePattern[p];
        const QChar c = line.at(p);
        if (matchesPatternAt(c, expected))
            continue;
        const QString reason = expected == u'd' ? CharacterFault(engine, c) : CharacterFault(c, QChar(expected));
        sink.lineFault(i, p + 1, line, reason);
        return false;
    }
    return true;
}

// Replaces a malformed half by a zero time; a line too short to hold a time
// becomes a zero line. The number of changes.
int repairTimeLine(QString &line)
{
    int changes = 0;
    const qsizetype n = line.size();
    // Below 11 characters the offset n - HalfLength would be negative and isHalfTime would read
    // outside the line.
    if (n <= 10) {
        line = ZeroTime + QLatin1Char(',') + ZeroTime;
        return 2;
    }
    const bool startGood = isHalfTime(line, 0);
    const bool endGood = isHalfTime(line, n - HalfLength);
    if (startGood && endGood)
        return 0;
    if (startGood) {
        // One good half is kept: "00:00:01.00,00:00:02.0x" becomes "00:00:01.00,00:00:00.00" and
        // counts as one change.
        line = line.left(HalfLength) + QLatin1Char(',') + ZeroTime;
        changes += 1;
    } else if (endGood) {
        line = ZeroTime + QLatin1Char(',') + line.right(HalfLength);
        changes += 1;
    } else {
        line = ZeroTime + QLatin1Char(',') + ZeroTime;
        changes += 2;
    }
    return changes;
}

} // namespace

bool IsSubViewerTimeLine(QStringView line)
{
    const qsizetype n = line.size();
    if (n < 5)
        return false;

    int digits = 0, colons = 0, stops = 0, commas = 0, others = 0;
    for (const QChar c : line) {
        if (isDigit(c))
            ++digits;
        else if (c == QLatin1Char(':'))
            ++colons;
        else if (c == QLatin1Char('.'))
            ++stops;
        else if (c == QLatin1Char(','))
            ++commas;
        else
            ++others;
    }
    // Only the counts of characters matter here, not their order. A perfect line has 16 digits, 4
    // colons, 2 stops and 1 comma, which gives 23 and a score of 100. A lone "00:00:01.00" loses 8
    // + 2 + 1 + 1, leaving 11 of 23, about 48, and is refused. Foreign characters cost their share
    // of the line's length on top.
    const int shape = 23 - std::abs(digits - 16) - std::abs(colons - 4) - std::abs(stops - 2)
        - std::abs(commas - 1);
    const double score = shape * 100.0 / 23.0 - others * 100.0 / double(n);
    return score >= 50.0;
}

void VerifySubViewerLines(Engine &engine, FaultSink &sink)
{
    DocumentStore &store = engine.store;
    const bool advanced = engine.settings.AdvancedRepair;
    const int count = std::clamp(store.LineCount, 0, MaxEntries);

    int timeLines = 0;
    for (int i = 1; i <= count; ++i) {
        if (!IsSubViewerTimeLine(store.LineStore[i]))
            continue;
        ++timeLines;
        if (advanced) {
            const int changes = repairTimeLine(store.LineStore[i]);
            store.ChangeCount += changes;
            if (changes > 0)
                sink.repaired(i, Repair::TimeLine);
        } else if (!checkStrictly(engine, sink, i) && !sink.goesOn()) {
            // Leaving here also skips the count check below; a sink that goes on gets the faults
            // of the later lines too.
            return;
        }
    }

    // A real SubViewer file has a time line at least every ten lines; fewer
    // means the kind was guessed wrongly.
    if (store.LineCount / 10.0 > timeLines) {
        // Damaged time lines count as well. With 25 lines, 2.5 is above 2 but not above 3, so
        // three are needed; an empty store passes.
        store.VerificationPassed = false;
        engine.dialogs.error(engine.texts.text(TextKey::TooFewTimeLines));
    }
}

} // namespace tolvane
