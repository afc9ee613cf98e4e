/*
 * Runs the verification of a loaded subtitle: each line is trimmed first, then the rules of the
 * detected kind work on the trimmed lines. The passes share the store, changing LineStore in place
 * and adding to ChangeCount, while faults and repairs go to one sink.
 */
#include "verify/VerifySubtitle.h"

#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "verify/FaultSink.h"
#include "verify/MicroDvdRules.h"
#include "verify/SsaRules.h"
#include "verify/SubRipRules.h"
#include "verify/SubViewerRules.h"
#include "verify/TimePrefixedRules.h"

#include <algorithm>

namespace tolvane {

namespace {

constexpr char16_t Backspace = 0x0008;

bool isTrailingJunk(QChar ch)
{
    return ch == QLatin1Char(' ') || ch.unicode() == Backspace;
}

// Characters removed from the line; tabs are text and stay.
int trimLine(QString &line)
{
    qsizetype end = line.size();
    while (end > 0 && isTrailingJunk(line.at(end - 1)))
        --end;
    qsizetype start = 0;
    while (start < end && line.at(start) == QLatin1Char(' '))
        ++start;

    // For "  ab" followed by one space, end is 4 and start is 2, so 5 - 2 = 3 characters go. A
    // line of spaces alone ends with both at 0 and becomes empty.
    const int removed = int(line.size() - (end - start));
    if (removed > 0)
        line = line.mid(start, end - start);
    return removed;
}

} // namespace

void TrimLinePass(DocumentStore &store, FaultSink *sink)
{
    const int count = std::clamp(store.LineCount, 0, MaxEntries);
    for (int i = 1; i <= count; ++i) {
        const int removed = trimLine(store.LineStore[i]);
        store.ChangeCount += removed;
        if (removed > 0 && sink)
            sink->repaired(i, Repair::LineEnds);
    }
}

void VerifySubtitle(Engine &engine)
{
    // The sink lives only for this call, so nothing may keep a reference to it.
    StoppingSink sink(engine);
    VerifySubtitle(engine, sink);
}

void VerifySubtitle(Engine &engine, FaultSink &sink)
{
    DocumentStore &store = engine.store;
    // Set before any rule runs, because a rule such as the SubViewer count check only ever clears
    // it.
    store.VerificationPassed = true;
    // Must come before the rules: they test fixed positions and lengths, and one trailing space
    // would make a 23-character time line fail.
    TrimLinePass(store, &sink);

    switch (store.Kind) {
    case SubtitleKind::MicroDvd:
        VerifyMicroDvdLines(engine, sink);
        break;
    case SubtitleKind::SubRip:
        VerifySubRipBlocks(engine, sink);
        break;
    case SubtitleKind::SubViewer:
        VerifySubViewerLines(engine, sink);
        break;
    case SubtitleKind::Ssa:
        VerifySsaEvents(engine, sink);
        break;
    case SubtitleKind::TimePrefixed:
        VerifyTimePrefixedLines(engine, sink);
        break;
    case SubtitleKind::Unknown:
    case SubtitleKind::WebVtt: // converted into SubRip lines when read
    case SubtitleKind::AdvancedSsa:
        break;
    }
}

} // namespace tolvane
