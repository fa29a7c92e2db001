// How long a whole game takes headless, replayed from a key script: the title, the set-up, an
// eighteen-hole round for four players on the fixture course (every stroke rolls twelve cells to
// the cup), the score cards and the hall of fame. Pauses take no real time headless, so this is
// the game's own work: the drawing, the text, the motion and the files.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/failure.h"
#include "platform/key_script.h"
#include "shell/main_sequence.h"
#include "support/fixture_course.h"
#include "support/harness.h"

namespace wren {
namespace {

std::string RoundScript(int players) {
  std::string keys = "xN\n1\n" + std::to_string(players) + "\n";
  for (int p = 1; p <= players; ++p) keys += "PLAYER" + std::to_string(p) + "\n";
  for (int hole = 1; hole <= kRoundHoles; ++hole) keys += test::FixtureHoleKeys(players);
  return keys + "xN\n";
}

void BM_FourPlayerRound(benchmark::State& state) {
  const std::vector<Key> keys = ParseKeyScript(RoundScript(4));
  test::TempDir dir;
  test::WriteFixtureCourse(dir.path());
  long frames = 0;
  for (auto _ : state) {
    test::Harness h;
    h.console.SetWorkingDirectory(dir.path());
    h.console.SetKeyScript(keys);
    h.console.SetSoundLog(nullptr);
    RunGame(h.game);  // ends by the players' own "N": the script fits the round exactly
    frames = h.frontend.frames();
    state.PauseTiming();
    std::filesystem::remove(dir.path() / "FAMEBRD.DAT");
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_FourPlayerRound)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wren
