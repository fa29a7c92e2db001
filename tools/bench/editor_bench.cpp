// How soon the course editor shows the verdict of a changed hole: from the change to the search's
// result, on the shipped hole whose search takes the longest. The search runs on the editor's own
// thread; the keys never wait for it.
#include <benchmark/benchmark.h>

#include <string>

#include "editor/background_search.h"
#include "editor/hole_edits.h"
#include "editor/hole_files.h"
#include "support/harness.h"

namespace wren {
namespace {

const std::filesystem::path kCourses = WREN_SOURCE_DIR "/courses";

// The shipped hole whose search plays strokes from the most resting places, and its number: the
// one whose search takes the longest, told without a clock that other work on the machine upsets.
std::pair<int, EditedHole> HardestHole() {
  int hardest = 0, most = -1;
  EditedHole found;
  for (int n = 1; n <= 36; ++n) {
    const EditedHole hole = OpenHoleFile(test::Disk(), kCourses / ("HOLE" + std::to_string(n) + ".DAT"));
    const int places = SearchHole(LayoutOf(hole), false).places;
    if (places > most) {
      most = places;
      hardest = n;
      found = hole;
    }
  }
  return {hardest, found};
}

const std::pair<int, EditedHole>& Hardest() {
  static const std::pair<int, EditedHole> hardest = HardestHole();
  return hardest;
}

// From a change of the hole the editor has open to the verdict, on the editor's search thread.
// Argument 0: a wall beside the cup, where nearly every stroke that matters goes, so most of the
// resting places are searched again. Argument 1: the cup moved one cell, so all of them are.
void BM_EditorVerdictAfterAnEdit(benchmark::State& state) {
  const auto& [number, before] = Hardest();
  EditedHole hole = before;
  if (state.range(0) == 0) {
    ToggleWall(hole, {hole.cup_x + 1, hole.cup_y + 1});
  } else {
    PutCup(hole, {hole.cup_x - 1, hole.cup_y});
  }
  const HoleLayout changed = LayoutOf(hole);
  long places = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The editor as it stands with the hole open: its search done, the change not yet seen.
    BackgroundSearch search;
    search.Search(LayoutOf(before));
    search.WaitForResult();
    state.ResumeTiming();
    search.Search(changed);
    places = search.WaitForResult().places;
  }
  state.SetLabel("HOLE" + std::to_string(number) + ".DAT, " + std::to_string(places) +
                 " places searched again");
}
BENCHMARK(BM_EditorVerdictAfterAnEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same search on the benchmark's own thread: its processor time, whatever else the machine does.
// The whole search of the hardest hole, as when the editor opens it, on the benchmark's own thread:
// its processor time, whatever else the machine does.
void BM_SearchHardestHole(benchmark::State& state) {
  const auto& [number, hole] = Hardest();
  const HoleLayout layout = LayoutOf(hole);
  for (auto _ : state) benchmark::DoNotOptimize(SearchHole(layout, false).places);
  state.SetLabel("HOLE" + std::to_string(number) + ".DAT");
}
BENCHMARK(BM_SearchHardestHole)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wren
