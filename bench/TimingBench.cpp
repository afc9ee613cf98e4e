// The retiming commands on a document at the store's limit of 250000
// records, each with the rewrite of the editor text it ends with, in both
// forms of the document.

#include "bench/BenchEngine.h"
#include "bench/BenchMain.h"

#include "document/DocumentStore.h"
#include "document/RecordWriter.h"
#include "timing/ChangeReport.h"
#include "timing/FrameRateChange.h"
#include "timing/MultiplyShift.h"
#include "timing/TwoPointTransform.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace tolvane::bench {

namespace {

// A verified document of MaxEntries records, 300 ms apart (the last one
// below the time that blocks growing), with short two-line texts; its
// editor text written in the given form.
void loadLargeDocument(BenchEngine &bench, TimingBase base)
{
    // The arrays are filled straight from index 1. Each record lasts 250 ms and leaves a 50 ms
    // gap: record 1 runs 1000 to 1250, record 2 starts at 1300, and record 250000 runs 75000700 to
    // 75000950, well inside qint32.
    DocumentStore &store = *bench.store;
    store.Reinitialization();
    for (int i = 1; i <= MaxEntries; ++i) {
        store.RecordStart[i] = 1000 + 300 * (i - 1);
        store.RecordEnd[i] = store.RecordStart[i] + 250;
        store.RecordText[i] = QStringLiteral("Line %1|and more").arg(i);
    }
    store.RecordCount = MaxEntries;
    store.Base = base;
    store.Kind = base == TimingBase::Frames ? SubtitleKind::MicroDvd : SubtitleKind::SubRip;
    store.DocumentLoaded = true;
    store.Verified = true;
    store.FirstPointLine = 1;
    store.SecondPointLine = MaxEntries;
    // Raised only around LinesInText, so the flag is down again before a measured operation
    // starts.
    store.ProgrammaticUpdate = true;
    LinesInText(bench.engine);
    store.ProgrammaticUpdate = false;
}

// Keeps the timings of the loaded document so that an iteration can start afresh without building
// 250000 texts again. Records count from 1, hence the RecordCount + 1 elements: slot 0 is copied
// along.
struct Snapshot {
    std::vector<qint32> start, end;

    explicit Snapshot(const DocumentStore &store)
        : start(store.RecordStart.begin(), store.RecordStart.begin() + store.RecordCount + 1)
        , end(store.RecordEnd.begin(), store.RecordEnd.begin() + store.RecordCount + 1)
    {
    }

    // Puts back timings, rates and change counts only; record texts, point lines and the editor
    // text stay as the last operation left them. The rates matter because ChooseFilmRate sets
    // FrameRate itself, and the next run must again start from 25.
    void restore(DocumentStore &store) const
    {
        std::copy(start.begin(), start.end(), store.RecordStart.begin());
        std::copy(end.begin(), end.end(), store.RecordEnd.begin());
        store.FrameRate = store.AppliedFrameRate = 25.0;
        store.ChangeCount = store.ReportedChangeCount = 0;
    }
};

using Operation = std::function<void(Engine &)>;

// Loading happens once, outside the loop, and the restore runs with the clock paused, so only the
// operation and the fetch of the editor text are timed.
void BM_Retiming(benchmark::State &state, TimingBase base, const Operation &operation)
{
    BenchEngine bench;
    loadLargeDocument(bench, base);
    const Snapshot snapshot(*bench.store);
    for (auto _ : state) {
        state.PauseTiming();
        snapshot.restore(*bench.store);
        state.ResumeTiming();
        operation(bench.engine);
        benchmark::DoNotOptimize(bench.editor.text().constData());
    }
    state.counters["records"] = bench.store->RecordCount;
    // Since restore zeroes the count before each run, this is what the last iteration left, not a
    // sum.
    state.counters["changes"] = bench.store->ChangeCount;
}

void transform(Engine &engine, int firstLine, int secondLine, bool applyToEntire)
{
    DocumentStore &store = engine.store;
    store.FirstPointLine = firstLine;
    store.SecondPointLine = secondLine;
    store.FirstPointValue = store.RecordStart[firstLine] + 1000;
    store.SecondPointValue = store.RecordStart[secondLine] + store.RecordStart[secondLine] / 1000;
    TwoPointTransform(engine, applyToEntire);
}

void registerAll()
{
    // Decrease takes off exactly the first record's start, 1000, so no start falls below zero.
    const std::pair<const char *, Operation> operations[] = {
        {"Multiply", [](Engine &e) { Multiply(e, 1.001); }},
        {"Increase", [](Engine &e) { Increase(e, 2000); }},
        {"Decrease", [](Engine &e) { Decrease(e, 1000); }},
        {"TransformEntire", [](Engine &e) { transform(e, 1, MaxEntries, true); }},
        {"TransformPiecewise", [](Engine &e) { transform(e, 1000, 200000, false); }},
        {"ChangeFrameRate", [](Engine &e) {
             if (ChangeFrameRate(e, 30.0))
                 ChangeReport(e);
         }},
        {"ChooseFilmRate", [](Engine &e) {
             // AppliedFrameRate is still 25 from the restore here, so the two rates differ when
             // ApplyChosenFrameRate is called.
             e.store.FrameRate = 23.976;
             ApplyChosenFrameRate(e);
         }},
    };
    for (const TimingBase base : {TimingBase::Frames, TimingBase::Times}) {
        const char *form = base == TimingBase::Frames ? "microdvd" : "subrip";
        for (const auto &[name, operation] : operations) {
            // The subtitle's rate cannot be changed in SubRip form.
            if (base == TimingBase::Times && std::string(name) == "ChangeFrameRate")
                continue;
            // Gives names such as "Multiply/microdvd-250000"; the number is plain text and does
            // not follow MaxEntries.
            registerTimed(std::string(name) + "/" + form + "-250000", BM_Retiming, base, operation)->MinTime(1.0);
        }
    }
}

} // namespace

} // namespace tolvane::bench

int main(int argc, char **argv)
{
    tolvane::bench::registerAll();
    return tolvane::bench::runRegistered(argc, argv);
}
