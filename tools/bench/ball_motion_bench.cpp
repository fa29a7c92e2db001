// How fast the ball's motion runs blind, as the course checker runs it: completed steps per second.
#include <benchmark/benchmark.h>

#include "frontends/headless/headless.h"
#include "host/disk_file_store.h"
#include "platform/console.h"
#include "play/ball_motion.h"
#include "shell/title_screen.h"
#include "state/game.h"

namespace wren {
namespace {

// A walled field with a diagonal mirror; the ball, struck hard, bounces round it until it stops.
void SetUpField(Game& g) {
  g.BallSprite = kBallSprite;
  g.BlankSprite = kBlankSprite;
  g.CupX = 38;
  g.CupY = 38;
  for (int i = 1; i <= 39; ++i) {
    *GridCell(g, i, 1) = *GridCell(g, i, 39) = 3;
    *GridCell(g, 1, i) = *GridCell(g, 39, i) = 3;
  }
  for (int i = 0; i < 10; ++i) *GridCell(g, 12 + i, 20 + i) = 3;
}

void Strike(Game& g) {
  g.BallX = 20;
  g.BallY = 10;
  g.MoveX = 0.5f;
  g.MoveY = 1;
  g.ShotPower = 130;
  g.HalfStepX = g.HalfStepY = g.BounceCount = 0;
  MoveBall(g);
}

// The steps one stroke completes, counted once by the pauses of a drawn run.
long StepsPerStroke() {
  HeadlessFrontend frontend;
  DiskFileStore console_files;
  Console console(frontend, console_files);
  Game g(console);
  console.SelectDisplay(DisplayKind::Course);
  SetUpField(g);
  Strike(g);
  return frontend.frames();
}

void BM_BlindStrokes(benchmark::State& state) {
  const long steps = StepsPerStroke();
  HeadlessFrontend frontend;
  DiskFileStore console_files;
  Console console(frontend, console_files);
  Game g(console);
  console.SetBlind(true);
  SetUpField(g);
  for (auto _ : state) {
    Strike(g);
    benchmark::DoNotOptimize(g.BallX);
  }
  state.SetItemsProcessed(state.iterations() * steps);
  state.counters["steps_per_stroke"] = static_cast<double>(steps);
}
BENCHMARK(BM_BlindStrokes);

}  // namespace
}  // namespace wren
