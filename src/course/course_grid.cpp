#include "course/course_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"

namespace wren {

CourseCell CellAtPixel(double x, double y) {
  return {static_cast<int>(std::floor(x / kCellWidth)), static_cast<int>(std::floor(y / kCellHeight))};
}

namespace {

// Stores a code in cell (x, y); cells outside the grid have no code.
void SetCell(Game& g, double x, double y, float code) {
  if (int16_t* cell = GridCell(g, Round(x), Round(y))) *cell = static_cast<int16_t>(Round(code));
}

}  // namespace

void PlotCell(Game& g) {
  g.PlotX = static_cast<float>(Floor(g.PlotX));
  g.PlotY = static_cast<float>(Floor(g.PlotY));
  g.console.FilledBox(kCellWidth * g.PlotX, kCellHeight * g.PlotY, kCellWidth * g.PlotX + kCellWidth - 1,
                      kCellHeight * g.PlotY + kCellHeight - 1, g.DrawColour);
  SetCell(g, g.PlotX, g.PlotY, g.DrawColour);
}

void DrawHorizontalRun(Game& g) {
  if (g.FromX > g.ToX) std::swap(g.FromX, g.ToX);
  g.console.FilledBox(kCellWidth * g.FromX, kCellHeight * g.AtY, kCellWidth * g.ToX + kCellWidth - 1,
                      kCellHeight * g.AtY + kCellHeight - 1, g.DrawColour);
  for (float x = g.FromX; x <= g.ToX; ++x) SetCell(g, x, g.AtY, g.DrawColour);
}

void DrawVerticalRun(Game& g) {
  if (g.FromY > g.ToY) std::swap(g.FromY, g.ToY);
  g.console.FilledBox(kCellWidth * g.AtX, kCellHeight * g.FromY, kCellWidth * g.AtX + kCellWidth - 1,
                      kCellHeight * g.ToY + kCellHeight - 1, g.DrawColour);
  for (float y = g.FromY; y <= g.ToY; ++y) SetCell(g, g.AtX, y, g.DrawColour);
}

void DrawDiagonalRun(Game& g) {
  float x = g.FromX;
  while (g.StepX < 0 ? x >= g.ToX : x <= g.ToX) {
    g.StartY += g.StepY;
    // The running column and row themselves become whole, as a single-cell plot makes them.
    x = static_cast<float>(Floor(x));
    g.StartY = static_cast<float>(Floor(g.StartY));
    g.console.FilledBox(kCellWidth * x, kCellHeight * g.StartY, kCellWidth * x + kCellWidth - 1,
                        kCellHeight * g.StartY + kCellHeight - 1, g.DrawColour);
    SetCell(g, x, g.StartY, g.DrawColour);
    // A step of 0 would never pass ToX. The hole file reader refuses such records; this keeps the
    // drawer finite on its own.
    if (g.StepX == 0) break;
    x += g.StepX;
  }
}

void ClearStatusLines(Game& g) {
  Console& c = g.console;
  for (int row = 21; row <= 24; ++row) {
    c.Locate(row, 1);
    c.Spaces(39);
  }
  c.Locate(21, 1);
}

void PrintPlayersTurn(Game& g) {
  Console& c = g.console;
  c.NewLine();
  c.PrintText(g.PlayerNames[static_cast<size_t>(Round(g.PlayerIndex))]);
  c.PrintText("'S TURN");
  c.NewLine();
}

void ClearCourseGrid(Game& g) {
  for (int y = 1; y < kGridSize; ++y) {
    for (int x = 1; x < kGridSize; ++x) *GridCell(g, x, y) = 0;
  }
}

}  // namespace wren
