// How soon the course editor shows the verdict of a changed hole: from the change (a wall cell
// toggled far from the play) to the search's result, on the shipped hole whose search takes the
// longest. The search runs on the editor's own thread; the keys never wait for it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "editor/background_search.h"
#include "editor/hole_edits.h"
#include "editor/hole_files.h"

namespace wren {
namespace {

const std::filesystem::path kCourses = WREN_SOURCE_DIR "/courses";

// The shipped hole whose search takes the longest, and its number.
std::pair<int, EditedHole> HardestHole() {
  int hardest = 0;
  double longest = -1;
  EditedHole found;
  for (int n = 1; n <= 36; ++n) {
    const EditedHole hole = OpenHoleFile(kCourses / ("HOLE" + std::to_string(n) + ".DAT"));
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(SearchHole(LayoutOf(hole), false).places);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds > longest) {
      longest = seconds;
      hardest = n;
      found = hole;
    }
  }
  return {hardest, found};
}

void BM_EditorVerdictAfterAnEdit(benchmark::State& state) {
  static const std::pair<int, EditedHole> hardest = HardestHole();
  EditedHole hole = hardest.second;
  // A cell of the grid's border row, where no ball goes: the search has all of its work to do.
  ToggleWall(hole, {0, 0});
  const HoleLayout changed = LayoutOf(hole);
  long places = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A search thread that has not seen this layout yet, as after a change never made before.
    BackgroundSearch search;
    search.Search(LayoutOf(hardest.second));
    search.WaitForResult();
    state.ResumeTiming();
    search.Search(changed);
    places = search.WaitForResult().places;
  }
  state.SetLabel("HOLE" + std::to_string(hardest.first) + ".DAT, " + std::to_string(places) + " places");
}
BENCHMARK(BM_EditorVerdictAfterAnEdit)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace wren
