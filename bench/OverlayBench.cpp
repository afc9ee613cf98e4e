// One tick of the subtitle over the film with the store's limit of 250000
// records: finding the record on screen when it has not changed, and when
// the film has moved on to the next record. The film stands at the last
// record, the end of the one pass over the records.

#include "bench/BenchMain.h"

#include "document/DocumentStore.h"
#include "preview/OverlayDelay.h"
#include "preview/OverlayTick.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace tolvane::bench {

namespace {

// MaxEntries records 300 ms apart, each 250 ms long.
std::unique_ptr<DocumentStore> largeDocument()
{
    auto store = std::make_unique<DocumentStore>();
    for (int i = 1; i <= MaxEntries; ++i) {
        store->RecordStart[i] = 1000 + 300 * (i - 1);
        store->RecordEnd[i] = store->RecordStart[i] + 250;
        store->RecordText[i] = QStringLiteral("Line %1|and more").arg(i);
    }
    store->RecordCount = MaxEntries;
    store->Base = TimingBase::Times;
    return store;
}

qint64 insideRecord(const DocumentStore &store, int record)
{
    return store.RecordStart[record] + OverlayDelayMs + 100;
}

void tickUnchanged(benchmark::State &bench)
{
    const auto store = largeDocument();
    OverlayState state;
    const OverlayTickInput input{.filmMs = insideRecord(*store, MaxEntries), .previewActive = true};
    overlayTick(*store, state, input);
    for (auto _ : bench) {
        const OverlayTickOutcome outcome = overlayTick(*store, state, input);
        benchmark::DoNotOptimize(outcome);
    }
    if (state.ShownRecord != MaxEntries)
        bench.SkipWithError("the last record is not on screen");
}

void tickToNextRecord(benchmark::State &bench)
{
    const auto store = largeDocument();
    OverlayState state;
    const OverlayTickInput input{.filmMs = insideRecord(*store, MaxEntries), .previewActive = true};
    for (auto _ : bench) {
        state.ShownRecord = MaxEntries - 1;
        const OverlayTickOutcome outcome = overlayTick(*store, state, input);
        benchmark::DoNotOptimize(outcome);
    }
    if (state.ShownRecord != MaxEntries)
        bench.SkipWithError("the last record is not on screen");
}

} // namespace

} // namespace tolvane::bench

int main(int argc, char **argv)
{
    using namespace tolvane::bench;
    registerTimed("OverlayTick/unchanged-250000", tickUnchanged);
    registerTimed("OverlayTick/next-record-250000", tickToNextRecord);
    return runRegistered(argc, argv);
}
