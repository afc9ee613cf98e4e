#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

namespace tolvane::bench {

// Registers a benchmark timed in milliseconds of wall time; the name says
// what runs and on which input ("Increase/subrip-62500").
template <typename Function, typename... Arguments>
benchmark::internal::Benchmark *registerTimed(const std::string &name, Function function, Arguments &&...arguments)
{
    return benchmark::RegisterBenchmark(name.c_str(), function, std::forward<Arguments>(arguments)...)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// Runs what was registered, with Google Benchmark's own options.
inline int runRegistered(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace tolvane::bench
