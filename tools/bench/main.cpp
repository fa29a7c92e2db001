// The one entry of all benchmarks; each file under tools/bench registers its own.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
