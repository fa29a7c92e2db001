// What the window frontend costs: a presented frame (all of it changed, or only the title's ball),
// the start up to the first title frame, the processor time spent while the game waits for a key,
// and how soon a tone starts. Needs a display (scripts/bench starts
// a virtual one); without one the window benchmarks report an error and the others still run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <thread>

#include "host/disk_file_store.h"
#include "platform/console.h"
#include "platform/render.h"
#ifdef WREN_HAVE_WINDOW
#include <SDL.h>

#include "frontends/picture/sharp_scale.h"
#include "frontends/picture/window_layout.h"
#include "frontends/speaker/sdl_speaker.h"
#include "frontends/window/window_frontend.h"
#endif
#include "shell/title_screen.h"
#include "state/game.h"

namespace {

using wren::Console;
using wren::DiskFileStore;
using wren::DisplayKind;

// Fills the display the way the game does at its busiest.
void DrawDisplay(wren::Game& g, DisplayKind kind) {
  Console& c = g.console;
  c.SelectDisplay(kind);
  if (kind == DisplayKind::Title) {
    g.BallSprite = wren::kBallSprite;
    wren::DrawTitleScreen(g);
  } else if (kind == DisplayKind::Course) {
    for (int i = 0; i < 40; ++i) c.FilledBox(8 * i, 4 * i, 8 * i + 7, 4 * i + 3, 1 + i % 3);
    c.Locate(21, 1);
    c.PrintText("PLAYER 1 HOLE 1 PAR 3");
  } else {
    for (int row = 1; row <= 24; ++row) {
      c.PrintText("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789 ,.;:!?");
      c.NewLine();
    }
  }
}

#ifdef WREN_HAVE_WINDOW
// A window at `scale` times 320 x 240: 2 is 640 x 480, 3 is 960 x 720.
std::unique_ptr<wren::Frontend> OpenWindow(benchmark::State& state, int scale = 2) {
  std::string error;
  auto frontend = wren::OpenWindowFrontend({scale, false}, error);
  if (!frontend) state.SkipWithError(("no window: " + error).c_str());
  return frontend;
}

// The renderer SDL chose for the window that is open (window numbers grow with each one opened).
std::string RendererName() {
  for (Uint32 id = 64; id > 0; --id) {
    SDL_RendererInfo info{};
    SDL_Window* window = SDL_GetWindowFromID(id);
    if (!window) continue;
    if (!SDL_GetRenderer(window)) return "processor";
    if (SDL_GetRendererInfo(SDL_GetRenderer(window), &info) == 0) return info.name;
  }
  return "";
}

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}
#endif

// The model's picture turned into pixels, with no display involved.
void BM_RenderRgb(benchmark::State& state) {
  const auto kind = static_cast<DisplayKind>(state.range(0));
  struct NoFrontend : wren::Frontend {
    void Present(const wren::Screen&) override {}
    bool CollectKeys(std::deque<wren::Key>&, bool) override { return false; }
    void Sleep(double) override {}
    void Sound(const wren::Note&) override {}
  } none;
  DiskFileStore console_files;
  Console console(none, console_files);
  wren::Game game(console);
  DrawDisplay(game, kind);
  wren::RgbImage image;
  for (auto _ : state) {
    wren::RenderRgb(console.screen(), image);
    benchmark::DoNotOptimize(image.pixels.data());
  }
}
BENCHMARK(BM_RenderRgb)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"display"});

#ifdef WREN_HAVE_WINDOW

// The picture scaled to a 4:3 window on the processor, as the window draws it without a GPU;
// the argument is the window's width.
void BM_SharpScale(benchmark::State& state) {
  struct NoFrontend : wren::Frontend {
    void Present(const wren::Screen&) override {}
    bool CollectKeys(std::deque<wren::Key>&, bool) override { return false; }
    void Sleep(double) override {}
    void Sound(const wren::Note&) override {}
  } none;
  DiskFileStore console_files;
  Console console(none, console_files);
  wren::Game game(console);
  DrawDisplay(game, DisplayKind::Course);
  wren::RgbImage image;
  wren::RenderRgb(console.screen(), image);
  const int width = static_cast<int>(state.range(0)), height = width * 3 / 4;
  std::vector<uint32_t> window(static_cast<size_t>(width) * height);
  wren::SharpScaler scaler;
  for (auto _ : state) {
    scaler.Scale(image, wren::FitFourByThree(width, height), window.data(), width, width, height);
    benchmark::DoNotOptimize(window.data());
  }
}
BENCHMARK(BM_SharpScale)->Arg(640)->Arg(1280)->Arg(1920)->Unit(benchmark::kMicrosecond);

// One frame from the model to the window in which every pixel changed: colours, upload, scaling to
// 4:3, presenting. The display alternates between two pictures that differ everywhere.
void BM_PresentFrame(benchmark::State& state) {
  auto frontend = OpenWindow(state, static_cast<int>(state.range(1)));
  if (!frontend) return;
  DiskFileStore console_files;
  Console console(*frontend, console_files);
  wren::Game game(console);
  const auto kind = static_cast<DisplayKind>(state.range(0));
  DrawDisplay(game, kind);
  bool odd = false;
  for (auto _ : state) {
    odd = !odd;
    if (kind == DisplayKind::Text) {
      for (int row = 1; row <= 25; ++row) {
        console.Locate(row, 1);
        console.PrintText(std::string(row == 25 ? 79 : 80, odd ? 'A' : 'B'));
      }
    } else {
      const auto& screen = console.screen();
      console.FilledBox(0, 0, screen.width() - 1, screen.height() - 1, odd ? 1 : 2);
    }
    console.Present();
  }
  state.SetLabel(RendererName());
}
// Process time: a renderer may draw on threads of its own.
BENCHMARK(BM_PresentFrame)
    ->Args({0, 2})
    ->Args({1, 2})
    ->Args({2, 2})
    ->Args({0, 3})
    ->ArgNames({"display", "scale"})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

// A frame of the title's attract animation: only the ball moved, one pixel across and down, so only
// the few character cells under its old and new place are drawn and sent.
void BM_PresentBallMoved(benchmark::State& state) {
  auto frontend = OpenWindow(state, static_cast<int>(state.range(0)));
  if (!frontend) return;
  DiskFileStore console_files;
  Console console(*frontend, console_files);
  wren::Game game(console);
  DrawDisplay(game, DisplayKind::Title);
  int x = 20, y = 20, step = 1;
  console.PutSprite(x, y, game.BallSprite);
  console.Present();
  for (auto _ : state) {
    console.PutSprite(x, y, game.BallSprite);
    if (x + step < 20 || x + step > 80) step = -step;
    x += step;
    y += step;
    console.PutSprite(x, y, game.BallSprite);
    console.Present();
  }
  state.SetLabel(RendererName());
}
BENCHMARK(BM_PresentBallMoved)
    ->Arg(2)
    ->Arg(3)
    ->ArgNames({"scale"})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

// A pause with nothing moved since the last frame: the display's memory is compared with the last
// frame's and found unchanged, and nothing is drawn.
void BM_PresentUnchanged(benchmark::State& state) {
  auto frontend = OpenWindow(state);
  if (!frontend) return;
  DiskFileStore console_files;
  Console console(*frontend, console_files);
  wren::Game game(console);
  DrawDisplay(game, static_cast<DisplayKind>(state.range(0)));
  console.Present();
  for (auto _ : state) console.Present();
  state.SetLabel(RendererName());
}
BENCHMARK(BM_PresentUnchanged)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgNames({"display"})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

// From nothing to the first title frame on the screen: SDL, the window, the speaker, the title.
void BM_StartToTitleFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto frontend = OpenWindow(state);
    if (!frontend) return;
    {
      DiskFileStore console_files;
      Console console(*frontend, console_files);
      wren::Game game(console);
      DrawDisplay(game, DisplayKind::Title);
      console.Present();
      state.PauseTiming();
    }
    frontend.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToTitleFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// Processor time while the game waits for a key: a key arrives after two seconds, and the share of
// one core used meanwhile (window and audio thread together) is the counter.
void BM_WaitForKeyCpu(benchmark::State& state) {
  auto frontend = OpenWindow(state);
  if (!frontend) return;
  DiskFileStore console_files;
  Console console(*frontend, console_files);
  wren::Game game(console);
  DrawDisplay(game, DisplayKind::Text);
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    std::thread typist([] {
      std::this_thread::sleep_for(std::chrono::seconds(2));
      SDL_Event event{};
      event.type = SDL_TEXTINPUT;
      event.text.text[0] = 'x';
      SDL_PushEvent(&event);
    });
    // The frame that waiting for a key presents first is counted by BM_PresentFrame.
    console.Present();
    std::deque<wren::Key> keys;
    const double cpu_start = ProcessSeconds();
    const auto wall_start = std::chrono::steady_clock::now();
    frontend->CollectKeys(keys, true);
    cpu += ProcessSeconds() - cpu_start;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    typist.join();
  }
  state.counters["cpu_percent"] = 100 * cpu / wall;
}
BENCHMARK(BM_WaitForKeyCpu)->Iterations(3)->Unit(benchmark::kMillisecond);

// From asking for a tone to the audio callback taking it (Sound returns then): with the device
// still open from the note before, and with it closed, so that it must be opened first.
void BM_ToneStart(benchmark::State& state) {
  const bool closed = state.range(0) != 0;
  wren::SdlSpeaker speaker;
  if (!speaker.audible()) {
    state.SkipWithError("no audio device");
    return;
  }
  const auto wait = [](double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  };
  for (auto _ : state) {
    state.PauseTiming();
    // The last note over, and the device let go of or not.
    speaker.Sound({700, 0.001, 0}, wait);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    if (closed) {
      while (speaker.CloseWhenQuiet(0)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    state.ResumeTiming();
    speaker.Sound({700, 0.01, 0}, wait);
  }
  state.SetLabel(closed ? "device closed" : "device open");
}
BENCHMARK(BM_ToneStart)->Arg(0)->Arg(1)->ArgNames({"closed"})->Iterations(20)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
