// How long the course checker takes to prove all thirty-six shipped holes playable.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "course_check.h"

namespace wren {
namespace {

void BM_CheckShippedCourses(benchmark::State& state) {
  std::vector<int> numbers;
  for (int n = 1; n <= 36; ++n) numbers.push_back(n);
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const std::vector<HoleReport> reports = CheckHoles(WREN_SOURCE_DIR "/courses", numbers, threads);
    benchmark::DoNotOptimize(reports.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(numbers.size()));
  state.SetLabel("the 36 shipped holes, " + std::to_string(threads) + " threads");
}
BENCHMARK(BM_CheckShippedCourses)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace wren
