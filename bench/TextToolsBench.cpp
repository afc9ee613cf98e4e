// Comment removal on the inputs that make a remove-and-restart loop slow:
// deeply nested groups that close one after another, and long runs of
// groups in one text; and the whole command over 100000 records. Search on
// a pattern that repeats the text almost everywhere before failing.

#include "bench/BenchEngine.h"
#include "bench/BenchMain.h"

#include "document/DocumentStore.h"
#include "texttools/RemoveComments.h"
#include "texttools/SearchText.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <string>

namespace tolvane::bench {

namespace {

// "{{{...{:}...}}}": n groups, each closing only when the one inside it went.
QString nested(int n)
{
    return QString(n, u'{') + u':' + QString(n, u'}');
}

// "[a][b]...": n groups one after another.
QString sequence(int n)
{
    QString text;
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("[x]");
    return text;
}

void removeNested(benchmark::State &state, int n)
{
    const QString input = nested(n);
    for (auto _ : state) {
        QString text = input;
        benchmark::DoNotOptimize(removeGroups(text, u'{', u'}', true));
    }
}

void removeSequence(benchmark::State &state, int n)
{
    const QString input = sequence(n);
    for (auto _ : state) {
        QString text = input;
        benchmark::DoNotOptimize(removeGroups(text, u'[', u']', false));
    }
}

// Every other record loses its only group and is deleted.
void removeCommentsCommand(benchmark::State &state, int records)
{
    BenchEngine bench;
    DocumentStore &store = *bench.store;
    for (auto _ : state) {
        state.PauseTiming();
        store.Reinitialization();
        for (int i = 1; i <= records; ++i) {
            store.RecordStart[i] = 1000 * i;
            store.RecordEnd[i] = 1000 * i + 500;
            store.RecordText[i] = i % 2 ? QStringLiteral("[MUSIC]") : QStringLiteral("<i>Hello</i> there|{y:b}friend");
        }
        store.RecordCount = records;
        store.Base = TimingBase::Times;
        store.DocumentLoaded = true;
        state.ResumeTiming();
        RemoveComments(bench.engine, RemoveCommentsSettings{});
    }
}

// 5 MB of "a" and the pattern "b" followed by m "a": every position
// matches all but one character of the pattern.
void searchNearMatch(benchmark::State &state, int m, bool caseSensitive)
{
    const QString text(5 * 1000 * 1000, u'a');
    const QString pattern = u'b' + QString(m, u'a');
    for (auto _ : state)
        benchmark::DoNotOptimize(SearchText(text, pattern, 1, caseSensitive, false));
}

// 5 MB of "a" and the pattern "a" repeated: a match at every position,
// each refused as part of a longer word.
void searchWholeWordInsideWords(benchmark::State &state, int m)
{
    const QString text(5 * 1000 * 1000, u'a');
    const QString pattern(m, u'a');
    for (auto _ : state)
        benchmark::DoNotOptimize(SearchText(text, pattern, 1, true, true));
}

void registerAll()
{
    for (const int n : {1000, 10000, 100000}) {
        registerTimed("RemoveGroups/nested-" + std::to_string(n), removeNested, n);
        registerTimed("RemoveGroups/sequence-" + std::to_string(n), removeSequence, n);
    }
    registerTimed("RemoveComments/subrip-100000", removeCommentsCommand, 100000);
    for (const int m : {100, 1000, 10000, 100000})
        registerTimed("SearchText/match-case-5MB-b+a" + std::to_string(m), searchNearMatch, m, true);
    registerTimed("SearchText/any-case-5MB-b+a10000", searchNearMatch, 10000, false);
    for (const int m : {1, 10000})
        registerTimed("SearchText/whole-word-5MB-a" + std::to_string(m), searchWholeWordInsideWords, m);
}

} // namespace

} // namespace tolvane::bench

int main(int argc, char **argv)
{
    tolvane::bench::registerAll();
    return tolvane::bench::runRegistered(argc, argv);
}
