// The 40 x 40 course grid: each cell an 8 x 4 box on the course display and a code in CourseGrid
// (0 open, 1 cup, 2 putter marker, 3 wall or the ball).
#pragma once

#include <cstdint>

#include "state/game.h"

namespace wren {

// The codes of CourseGrid, which are also the colours the cells are plotted in.
constexpr int16_t kOpen = 0, kCup = 1, kPutterMarker = 2, kWall = 3;

// Each cell is a box of kCellWidth x kCellHeight pixels of the course display.
constexpr int kCellWidth = 8, kCellHeight = 4;

struct CourseCell {
  int x = 0, y = 0;
  bool operator==(const CourseCell&) const = default;
};

// The cell that holds pixel (x, y) of the course display, which may lie outside the grid.
CourseCell CellAtPixel(double x, double y);

// Plots cell (PlotX, PlotY) in DrawColour and stores DrawColour in it (when it lies in the grid).
void PlotCell(Game& g);
// The walls of an "H" record (FromX, ToX, AtY), a "V" record (FromY, ToY, AtX) and a "D" record
// (FromX, ToX, StepX, StartY, StepY), in DrawColour.
void DrawHorizontalRun(Game& g);
void DrawVerticalRun(Game& g);
void DrawDiagonalRun(Game& g);
// Blanks columns 1..39 of rows 21..24 and leaves the cursor at row 21, column 1.
void ClearStatusLines(Game& g);
// Rows 22 and 23 of the status lines, from the cursor at the start of row 22: an empty row, then
// the current player's name and "'S TURN".
void PrintPlayersTurn(Game& g);
// Empties cells 1..39 x 1..39; row 0 and column 0 keep their codes.
void ClearCourseGrid(Game& g);

}  // namespace wren
