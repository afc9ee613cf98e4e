#include "verify/VerifySubtitle.h"

#include "document/DocumentStore.h"
#include "document/Engine.h"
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

    const int removed = int(line.size() - (end - start));
    if (removed > 0)
        line = line.mid(start, end - start);
    return removed;
}

} // namespace

void TrimLinePass(DocumentStore &store)
{
    const int count = std::clamp(store.LineCount, 0, MaxEntries);
    for (int i = 1; i <= count; ++i)
        store.ChangeCount += trimLine(store.LineStore[i]);
}

void VerifySubtitle(Engine &engine)
{
    DocumentStore &store = engine.store;
    store.VerificationPassed = true;
    TrimLinePass(store);

    switch (store.Kind) {
    case SubtitleKind::MicroDvd:
        VerifyMicroDvdLines(engine);
        break;
    case SubtitleKind::SubRip:
        VerifySubRipBlocks(engine);
        break;
    case SubtitleKind::SubViewer:
        VerifySubViewerLines(engine);
        break;
    case SubtitleKind::Ssa:
        VerifySsaEvents(engine);
        break;
    case SubtitleKind::TimePrefixed:
        VerifyTimePrefixedLines(engine);
        break;
    case SubtitleKind::Unknown:
    case SubtitleKind::WebVtt: // converted into SubRip lines when read
    case SubtitleKind::AdvancedSsa:
        break;
    }
}

} // namespace tolvane
