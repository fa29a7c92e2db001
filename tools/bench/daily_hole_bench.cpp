// How long the hole of the day takes to make, its proof by the search included, day after day: the
// time a player waits before the hole shows.
#include <benchmark/benchmark.h>

#include "sharing/daily_hole.h"

namespace wren {
namespace {

void BM_DailyHole(benchmark::State& state) {
  const long first = DaysSinceEpoch({2026, 1, 1});
  long day = first;
  for (auto _ : state) {
    const DailyHole hole = MakeDailyHole(DateOfDay(day));
    benchmark::DoNotOptimize(hole.text.data());
    day = day + 1 < first + 1000 ? day + 1 : first;
  }
  state.SetLabel("each of the 1000 days from 2026-01-01 in turn");
}
BENCHMARK(BM_DailyHole)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wren
