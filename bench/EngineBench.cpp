// The verification cycle and its parts on large inputs: opening a file (read,
// decode, split, detect, verify, parse, repair, write back), the cycle on the
// editor text, writing the records back, and the switch between the two
// forms; beside the cycle, the check of the whole text that lists every
// finding (Check all, and with the opening tolvane-cli lint).

#include "bench/BenchEngine.h"
#include "bench/BenchMain.h"
#include "bench/SubtitleGenerator.h"

#include "commands/OpenFile.h"
#include "commands/SubtitleCheck.h"
#include "commands/VerificationCycle.h"
#include "document/DocumentStore.h"
#include "document/FormSwitch.h"
#include "document/RecordWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tolvane::bench {

namespace {

struct InputFile {
    QString name;
    QString path;
    qint64 bytes;
};

// The inputs are generated and written once per run.
const std::vector<InputFile> &inputFiles()
{
    static QTemporaryDir dir;
    static const std::vector<InputFile> files = [] {
        std::vector<InputFile> result;
        for (const BenchInput &input : benchInputs()) {
            const QString path = dir.filePath(input.name);
            QFile file(path);
            if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(input.bytes) != input.bytes.size()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                std::exit(1);
            }
            result.push_back({input.name, path, input.bytes.size()});
        }
        return result;
    }();
    return files;
}

void reportDocument(benchmark::State &state, const DocumentStore &store)
{
    state.counters["records"] = store.RecordCount;
    state.counters["changes"] = store.ChangeCount;
}

void openOrFail(benchmark::State &state, BenchEngine &bench, const InputFile &input)
{
    if (!bench.open(input.path))
        state.SkipWithError("the file did not pass its first verification");
}

void BM_OpenFile(benchmark::State &state, const InputFile &input)
{
    BenchEngine bench;
    // One untimed open first, so that every timed one finds the memory the
    // process already holds, as each one after the first does.
    openOrFail(state, bench, input);
    for (auto _ : state) {
        state.PauseTiming();
        bench.store->Reinitialization();
        bench.editor.setText(QString());
        bench.store->OpenFileName = input.path;
        state.ResumeTiming();
        const bool opened = OpenFile(bench.engine);
        benchmark::DoNotOptimize(opened);
        if (!opened || !bench.store->Verified) {
            state.SkipWithError("the file did not pass its first verification");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * input.bytes);
    reportDocument(state, *bench.store);
}

// The verify command on the text as it came from the file.
void BM_TextInLines(benchmark::State &state, const InputFile &input)
{
    BenchEngine bench;
    const QString text = bench.fileEditorText(input.path);
    openOrFail(state, bench, input);
    for (auto _ : state) {
        state.PauseTiming();
        bench.editor.setText(text);
        bench.store->ChangeCount = 0;
        bench.store->ReportedChangeCount = 0;
        state.ResumeTiming();
        const bool passed = TextInLines(bench.engine);
        benchmark::DoNotOptimize(passed);
        if (!passed) {
            state.SkipWithError("the text did not pass verification");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * input.bytes);
    reportDocument(state, *bench.store);
}

// Check all on the text as it came from the file.
void BM_CheckSubtitle(benchmark::State &state, const InputFile &input)
{
    BenchEngine bench;
    const QString text = bench.fileEditorText(input.path);
    openOrFail(state, bench, input);
    bench.editor.setText(text);
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<Finding> findings = CheckSubtitle(bench.engine, CheckAnswers::Accept);
        found = findings.size();
        benchmark::DoNotOptimize(findings.data());
    }
    state.SetBytesProcessed(state.iterations() * input.bytes);
    state.counters["findings"] = double(found);
}

// What lint does to a file where verify runs OpenFile: opening without the
// cycle, then the check.
void BM_OpenFileForCheck(benchmark::State &state, const InputFile &input)
{
    BenchEngine bench;
    openOrFail(state, bench, input);
    std::size_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.store->Reinitialization();
        bench.editor.setText(QString());
        bench.store->OpenFileName = input.path;
        state.ResumeTiming();
        if (!OpenFileForCheck(bench.engine)) {
            state.SkipWithError("the file was refused");
            break;
        }
        const std::vector<Finding> findings = CheckSubtitle(bench.engine, CheckAnswers::Accept);
        found = findings.size();
        benchmark::DoNotOptimize(findings.data());
    }
    state.SetBytesProcessed(state.iterations() * input.bytes);
    state.counters["findings"] = double(found);
}

void BM_LinesInText(benchmark::State &state, const InputFile &input)
{
    BenchEngine bench;
    openOrFail(state, bench, input);
    for (auto _ : state) {
        LinesInText(bench.engine);
        benchmark::DoNotOptimize(bench.editor.text().constData());
    }
    reportDocument(state, *bench.store);
}

// To the other form and back: two rewrites of every record.
void BM_FormSwitch(benchmark::State &state, const InputFile &input)
{
    BenchEngine bench;
    openOrFail(state, bench, input);
    const TimingBase own = bench.store->Base;
    const TimingBase other = own == TimingBase::Times ? TimingBase::Frames : TimingBase::Times;
    for (auto _ : state) {
        checkFormButton(bench.engine, other);
        checkFormButton(bench.engine, own);
        benchmark::DoNotOptimize(bench.editor.text().constData());
    }
    reportDocument(state, *bench.store);
}

void registerAll()
{
    using Function = void (*)(benchmark::State &, const InputFile &);
    const std::pair<const char *, Function> benchmarks[] = {
        {"OpenFile", BM_OpenFile},
        {"TextInLines", BM_TextInLines},
        {"CheckSubtitle", BM_CheckSubtitle},
        {"OpenFileForCheck", BM_OpenFileForCheck},
        {"LinesInText", BM_LinesInText},
        {"FormSwitch", BM_FormSwitch},
    };
    for (const auto &[name, function] : benchmarks) {
        for (const InputFile &input : inputFiles()) {
            registerTimed(std::string(name) + "/" + input.name.toStdString(), function, input)->MinTime(1.0);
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
