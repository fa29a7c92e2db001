// How soon the course editor has the verdict of a changed hole, on the shipped hole whose search
// takes the longest: the search alone, fresh and kept from the layout before, on one worker and on
// two, and from the change to the verdict on the editor's own search thread.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "course/hole_file.h"
#include "editor/background_search.h"
#include "editor/hole_edits.h"
#include "editor/hole_files.h"
#include "support/harness.h"

namespace wren {
namespace {

const std::filesystem::path kCourses = WREN_SOURCE_DIR "/courses";

// What differs between versions of the search, in one place.
HoleSearchResult FreshSearch(const HoleLayout& layout, int workers) {
  return SearchHole(layout, false, nullptr, workers);
}
std::unique_ptr<HoleSearcher> KeepingSearcher(int workers) {
  return std::make_unique<HoleSearcher>(true, workers);
}
std::string Afresh(const HoleSearchResult& found) {
  return found.afresh ? ", afresh" : "";
}

// The shipped hole whose search plays strokes from the most resting places, and its number: the
// one whose search takes the longest, told without a clock that other work on the machine upsets.
std::pair<int, EditedHole> HardestHole() {
  int hardest = 0, most = -1;
  EditedHole found;
  for (int n = 1; n <= 36; ++n) {
    const EditedHole hole = OpenHoleFile(test::Disk(), kCourses / HoleFileNameOf(n));
    const int places = FreshSearch(LayoutOf(hole), 1).places;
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

// The changes measured, each from the layout the editor had searched to the one it searches next.
struct Edit {
  const char* name;
  HoleLayout before, after;
};

Edit EditOfCase(int64_t which) {
  const EditedHole& shipped = Hardest().second;
  EditedHole opened = shipped;
  ToggleWall(opened, {34, 27});  // a wall of the long way round opened: a short cut
  EditedHole hole = shipped;
  switch (which) {
    case 0:
      return {"the whole hole, nothing known", HoleLayout{}, LayoutOf(shipped)};
    case 1:
      ToggleWall(hole, {hole.cup_x + 1, hole.cup_y + 1});
      return {"a wall beside the cup, where few strokes that matter pass", LayoutOf(shipped), LayoutOf(hole)};
    case 2:
      return {"(34, 27) opened", LayoutOf(shipped), LayoutOf(opened)};
    case 3:
      return {"(34, 27) closed again", LayoutOf(opened), LayoutOf(shipped)};
    default:
      PutCup(hole, {hole.cup_x - 1, hole.cup_y});
      return {"the cup moved a cell", LayoutOf(shipped), LayoutOf(hole)};
  }
}

std::string Label(const Edit& edit, const HoleSearchResult& found, int known_before) {
  return HoleFileNameOf(Hardest().first) + ", " + edit.name + ": " + std::to_string(found.places) +
         " places searched, " + std::to_string(known_before) + " known before" + Afresh(found);
}

// The search of a changed layout by a searcher that has searched the layout before it and kept what
// it found, as the editor's does; the case as its first argument, the workers as its second. The
// whole hole with nothing known is what a fresh search costs with the editor's bookkeeping.
void BM_SearchAfterAnEdit(benchmark::State& state) {
  const Edit edit = EditOfCase(state.range(0));
  const int workers = static_cast<int>(state.range(1));
  HoleSearchResult found;
  int known = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<HoleSearcher> searcher = KeepingSearcher(workers);
    known = edit.before.tees.empty() ? 0 : searcher->Search(edit.before, false).places;
    state.ResumeTiming();
    found = searcher->Search(edit.after, false);
    state.PauseTiming();
    searcher.reset();
    state.ResumeTiming();
  }
  state.SetLabel(Label(edit, found, known) + ", " + std::to_string(workers) + " workers");
}
// Each change is set up anew, which costs more than it: a fixed number of them.
BENCHMARK(BM_SearchAfterAnEdit)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1, 2}})
    ->ArgNames({"case", "workers"})
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The whole search of the hardest hole without the editor's bookkeeping, as the course checker
// makes it; the workers as its argument.
void BM_SearchHardestHole(benchmark::State& state) {
  const auto& [number, hole] = Hardest();
  const HoleLayout layout = LayoutOf(hole);
  const int workers = static_cast<int>(state.range(0));
  int places = 0;
  for (auto _ : state) benchmark::DoNotOptimize(places = FreshSearch(layout, workers).places);
  state.SetLabel(HoleFileNameOf(number) + ", " + std::to_string(places) + " places, " +
                 std::to_string(workers) + " workers");
}
BENCHMARK(BM_SearchHardestHole)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("workers")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From a change of the hole the editor has open to the verdict, on the editor's search thread with
// as many workers as the machine has cores. A layout the editor searched lately has its verdict
// at once: closing (34, 27) again after opening it is such an undo.
void BM_EditorVerdictAfterAnEdit(benchmark::State& state) {
  const Edit edit = EditOfCase(state.range(0));
  HoleSearchResult found;
  for (auto _ : state) {
    state.PauseTiming();
    // The editor as it stands: the hole open (and for closing again, the opened layout searched
    // after it), the change not yet seen.
    auto search = std::make_unique<BackgroundSearch>();
    if (state.range(0) == 3) {
      search->Search(edit.after);
      search->WaitForResult();
    }
    if (!edit.before.tees.empty()) {
      search->Search(edit.before);
      search->WaitForResult();
    }
    state.ResumeTiming();
    search->Search(edit.after);
    found = search->WaitForResult();
    state.PauseTiming();
    search.reset();
    state.ResumeTiming();
  }
  const std::string searched = state.range(0) == 3
                                   ? "remembered, nothing searched"
                                   : std::to_string(found.places) + " places searched" + Afresh(found);
  state.SetLabel(HoleFileNameOf(Hardest().first) + ", " + edit.name + ": " + searched);
}
BENCHMARK(BM_EditorVerdictAfterAnEdit)
    ->DenseRange(1, 4)
    ->ArgName("case")
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace wren
