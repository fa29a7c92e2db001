#include "icon_scene.h"

#include <algorithm>
#include <cmath>

#include "course/course_grid.h"
#include "frontends/headless/headless.h"
#include "host/disk_file_store.h"
#include "platform/console.h"
#include "shell/title_screen.h"
#include "state/game.h"

namespace {

using wren::Game;

// The scene fills cells 0..4 across and 0..7 down: 40 x 32 pixels of the course display, which the
// 4:3 frame shows nearly square (each pixel 1.2 times as tall as wide).
constexpr int kCellsAcross = 5, kCellsDown = 8;

void Wall(Game& g, char kind, float from, float to, float at) {
  if (kind == 'H') {
    g.FromX = from, g.ToX = to, g.AtY = at;
    wren::DrawHorizontalRun(g);
  } else {
    g.FromY = from, g.ToY = to, g.AtX = at;
    wren::DrawVerticalRun(g);
  }
}

void Plot(Game& g, float x, float y, float colour) {
  g.PlotX = x, g.PlotY = y, g.DrawColour = colour;
  wren::PlotCell(g);
}

}  // namespace

wren::RgbImage DrawPuttScene() {
  wren::HeadlessFrontend frontend;
  wren::DiskFileStore console_files;
  wren::Console console(frontend, console_files);
  Game g(console);
  console.SelectDisplay(wren::DisplayKind::Course);
  g.DrawColour = 3;
  Wall(g, 'H', 0, kCellsAcross - 1, 0);
  Wall(g, 'H', 0, kCellsAcross - 1, kCellsDown - 1);
  Wall(g, 'V', 0, kCellsDown - 1, 0);
  Wall(g, 'V', 0, kCellsDown - 1, kCellsAcross - 1);
  Plot(g, 2, 1, 1);  // the cup
  g.BallSprite = wren::kBallSprite;
  console.PutSprite(8 * 2, 4 * 4, g.BallSprite, wren::SpriteAction::Pset);
  Plot(g, 2, 6, 2);  // the putter marker, two cells below the ball: the putt goes up to the cup
  wren::RgbImage course;
  wren::RenderRgb(console.screen(), course);
  wren::RgbImage scene;
  scene.width = 8 * kCellsAcross;
  scene.height = 4 * kCellsDown;
  for (int y = 0; y < scene.height; ++y) {
    for (int x = 0; x < scene.width; ++x) scene.pixels.push_back(course.pixels[y * course.width + x]);
  }
  return scene;
}

// Each icon pixel is the average of the scene's pixels it covers, each weighed by how much of it
// lies under the icon pixel: sharp where the icon is large, a fair blend where it is small.
wren::RgbImage ScaleIcon(const wren::RgbImage& scene, int size) {
  wren::RgbImage icon;
  icon.width = icon.height = size;
  const double sx = static_cast<double>(scene.width) / size, sy = static_cast<double>(scene.height) / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double sum[3] = {0, 0, 0}, area = 0;
      for (int py = static_cast<int>(y * sy);
           py < std::min(scene.height, static_cast<int>(std::ceil((y + 1) * sy))); ++py) {
        const double h = std::min<double>(py + 1, (y + 1) * sy) - std::max<double>(py, y * sy);
        for (int px = static_cast<int>(x * sx);
             px < std::min(scene.width, static_cast<int>(std::ceil((x + 1) * sx))); ++px) {
          const double w = std::min<double>(px + 1, (x + 1) * sx) - std::max<double>(px, x * sx);
          const uint32_t c = scene.pixels[py * scene.width + px];
          for (int k = 0; k < 3; ++k) sum[k] += w * h * ((c >> (16 - 8 * k)) & 0xFF);
          area += w * h;
        }
      }
      uint32_t c = 0;
      for (int k = 0; k < 3; ++k) c |= static_cast<uint32_t>(std::lround(sum[k] / area)) << (16 - 8 * k);
      icon.pixels.push_back(c);
    }
  }
  return icon;
}
