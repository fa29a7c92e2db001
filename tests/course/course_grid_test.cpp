/*
 * Tests the course grid helpers by checking each call against both the 40 x 40 grid of cell codes
 * and the screen's pixels, where cell (x, y) fills the 8 x 4 box whose top-left pixel is (8x, 4y).
 * PlotCell, the three run drawers, ClearStatusLines and ClearCourseGrid all take their inputs from
 * Game fields set just before the call, such as PlotX, FromX or DrawColour. Every test shares one
 * harness whose course display is selected in the fixture's constructor, so all pixel reads come
 * from the course screen.
 */
#include "course/course_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/harness.h"

namespace wren {
namespace {

using test::Harness;
using Cell = std::pair<int, int>;

// Compares the grid and the course's pixels with a set of cells in one colour on an open green:
// each listed cell must hold the colour and fill its 8 x 4 box, every other cell and pixel be 0.
void ExpectExactly(Harness& h, const std::set<Cell>& cells, int colour) {
  const Screen& s = h.console.screen();
  // The grid must hold exactly the listed cells in the colour; any other code, even a wall, fails
  // the check.
  for (int y = 0; y < kGridSize; ++y) {
    for (int x = 0; x < kGridSize; ++x) {
      const int expected = cells.count({x, y}) ? colour : 0;
      ASSERT_EQ(*GridCell(h.game, x, y), expected) << "cell (" << x << ", " << y << ")";
    }
  }
  // The whole screen is checked: pixel rows 160 and below must stay 0, since the grid's 40 rows of
  // 4 pixels end there. For example, pixel (97, 13) belongs to cell (12, 3).
  for (int py = 0; py < s.height(); ++py) {
    for (int px = 0; px < s.width(); ++px) {
      const int expected = (py < 160 && cells.count({px / 8, py / 4})) ? colour : 0;
      ASSERT_EQ(s.Pixel(px, py), expected) << "pixel (" << px << ", " << py << ")";
    }
  }
}

struct CourseGridTest : ::testing::Test {
  // Runs before every test, so no test draws before the course display exists.
  CourseGridTest() { h.console.SelectDisplay(DisplayKind::Course); }
  Harness h;
};

// --- Single cells.

struct PlotCase {
  std::string name;
  float x, y;
  int colour;
  int box_left, box_top;  // -1: no box on the screen
  bool in_grid;
};

class PlotCellTest : public CourseGridTest, public ::testing::WithParamInterface<PlotCase> {};

TEST_P(PlotCellTest, DrawsTheFlooredCellsBoxAndStoresTheColour) {
  const PlotCase& c = GetParam();
  // A course painted in colour 2 everywhere shows the box's edges whatever colour is plotted.
  h.console.FilledBox(0, 0, 319, 199, 2);
  // Grid and screen both start in colour 2, so a cell that changed shows up whatever colour is
  // plotted.
  h.game.CourseGrid.fill(2);
  // DrawColour is a float field, so the int colour is converted here.
  h.game.PlotX = c.x, h.game.PlotY = c.y, h.game.DrawColour = static_cast<float>(c.colour);
  PlotCell(h.game);

  const Screen& s = h.console.screen();
  for (int py = 0; py < s.height(); ++py) {
    for (int px = 0; px < s.width(); ++px) {
      // The box is 8 pixels wide and 4 tall from (box_left, box_top); a box_left of -1 means no
      // pixel may change.
      const bool inside = c.box_left >= 0 && px >= c.box_left && px <= c.box_left + 7 && py >= c.box_top &&
                          py <= c.box_top + 3;
      ASSERT_EQ(s.Pixel(px, py), inside ? c.colour : 2) << "pixel (" << px << ", " << py << ")";
    }
  }
  int changed = 0;
  // Counts cells that no longer hold the fill colour 2; plotting colour 2 would change none, hence
  // the expected 0 for that colour.
  for (int16_t v : h.game.CourseGrid) changed += v != 2;
  if (c.in_grid) {
    // Dividing the box corner by 8 and 4 recovers the cell: for "Floored", 96 / 8 = 12 and 12 / 4
    // = 3, the floors of 12.7 and 3.2.
    EXPECT_EQ(*GridCell(h.game, c.box_left / 8, c.box_top / 4), c.colour);
    EXPECT_EQ(changed, c.colour == 2 ? 0 : 1);
  } else {
    EXPECT_EQ(changed, 0);
  }
  // The plot leaves its inputs whole.
  EXPECT_EQ(h.game.PlotX, std::floor(c.x));
  EXPECT_EQ(h.game.PlotY, std::floor(c.y));
}

// Each box corner is (8x, 4y): the cup at (30, 8) starts at pixel (240, 32), and cell (39, 39) at
// (312, 156).
INSTANTIATE_TEST_SUITE_P(
    Cells, PlotCellTest,
    ::testing::Values(PlotCase{"Floored", 12.7f, 3.2f, 3, 96, 12, true},
                      PlotCase{"ColourZeroBlanks", 5, 7, 0, 40, 28, true},
                      PlotCase{"Cup", 30, 8, 1, 240, 32, true},
                      PlotCase{"BottomRightCell", 39, 39, 3, 312, 156, true},
                      PlotCase{"TopLeftCell", 0, 0, 1, 0, 0, true},
                      // The putter marker two cells beyond the edge: clipped on the screen, no code.
                      PlotCase{"LeftOfTheGrid", -2, 5, 3, -1, -1, false},
                      PlotCase{"RightOfTheGrid", 41, 5, 3, -1, -1, false},
                      PlotCase{"AboveTheGrid", 5, -1, 3, -1, -1, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(CourseGridTest, CellsBelowTheGridAreDrawnButHaveNoCode) {
  // Row 40 lies on the status lines: the box shows, the grid has no such cell.
  h.game.PlotX = 3, h.game.PlotY = 40, h.game.DrawColour = 2;
  // Cell (3, 40) has the box from pixel (24, 160) to (31, 163), checked at those two corners.
  PlotCell(h.game);
  EXPECT_EQ(h.console.screen().Pixel(24, 160), 2);
  EXPECT_EQ(h.console.screen().Pixel(31, 163), 2);
  for (int16_t v : h.game.CourseGrid) ASSERT_EQ(v, 0);
}

// --- Runs of the three record types.

struct RunCase {
  std::string name;
  char type;
  std::vector<float> numbers;  // in record order
  std::set<Cell> cells;
};

class RunTest : public CourseGridTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunTest, WallsInExactlyTheRecordsCells) {
  const RunCase& c = GetParam();
  Game& g = h.game;
  g.DrawColour = 3;
  const std::vector<float>& n = c.numbers;
  // The type letter picks the drawer, and the numbers fill that record's Game fields in the order
  // a hole file lists them.
  if (c.type == 'H') {
    g.FromX = n[0], g.ToX = n[1], g.AtY = n[2];
    DrawHorizontalRun(g);
  } else if (c.type == 'V') {
    g.FromY = n[0], g.ToY = n[1], g.AtX = n[2];
    DrawVerticalRun(g);
  } else {
    g.FromX = n[0], g.ToX = n[1], g.StepX = n[2], g.StartY = n[3], g.StepY = n[4];
    DrawDiagonalRun(g);
  }
  ExpectExactly(h, c.cells, 3);
}

// Both ends are included, in either helper.
std::set<Cell> Row(int from, int to, int y) {
  std::set<Cell> cells;
  for (int x = from; x <= to; ++x) cells.insert({x, y});
  return cells;
}

std::set<Cell> Column(int from, int to, int x) {
  std::set<Cell> cells;
  for (int y = from; y <= to; ++y) cells.insert({x, y});
  return cells;
}

// A stepped run moves its row by StepY before each plot, so the first cell lies one step below
// StartY: D,30,34,1,30,1 gives (30, 31) to (34, 35). It stops once the column passes ToX, so a
// step pointing away from ToX draws nothing, and from 10 to 17 in steps of 2 the last cell is at
// 16, because 18 is past 17.
INSTANTIATE_TEST_SUITE_P(
    Records, RunTest,
    ::testing::Values(
        RunCase{"HorizontalSingleCell", 'H', {5, 5, 7}, {{5, 7}}},
        RunCase{"HorizontalForwards", 'H', {1, 28, 20}, Row(1, 28, 20)},
        RunCase{"HorizontalReversed", 'H', {28, 1, 20}, Row(1, 28, 20)},
        RunCase{"HorizontalOnRowZero", 'H', {0, 39, 0}, Row(0, 39, 0)},
        RunCase{"VerticalSingleCell", 'V', {9, 9, 3}, {{3, 9}}},
        RunCase{"VerticalFullHeight", 'V', {2, 38, 39}, Column(2, 38, 39)},
        RunCase{"VerticalReversed", 'V', {38, 2, 1}, Column(2, 38, 1)},
        RunCase{"VerticalOnColumnZero", 'V', {39, 0, 0}, Column(0, 39, 0)},
        RunCase{
            "SteppedForwards", 'D', {30, 34, 1, 30, 1}, {{30, 31}, {31, 32}, {32, 33}, {33, 34}, {34, 35}}},
        RunCase{"SteppedBackwards",
                'D',
                {34, 30, -1, 30, -1},
                {{34, 29}, {33, 28}, {32, 27}, {31, 26}, {30, 25}}},
        RunCase{"SteppedAwayFromItsEnd", 'D', {34, 30, 1, 30, 1}, {}},
        RunCase{"SteppedBackwardsAwayFromItsEnd", 'D', {30, 34, -1, 30, 1}, {}},
        RunCase{"SteppedOnOneRow", 'D', {10, 14, 1, 20, 0}, Row(10, 14, 20)},
        RunCase{"SteppedSingleCell", 'D', {7, 7, 1, 3, 1}, {{7, 4}}},
        RunCase{"SteppedTwoColumns", 'D', {10, 16, 2, 20, 1}, {{10, 21}, {12, 22}, {14, 23}, {16, 24}}},
        RunCase{
            "SteppedTwoColumnsPastItsEnd", 'D', {10, 17, 2, 20, 1}, {{10, 21}, {12, 22}, {14, 23}, {16, 24}}},
        RunCase{"SteppedTwoRowsUp", 'D', {5, 7, 1, 20, -2}, {{5, 18}, {6, 16}, {7, 14}}},
        // Halves never come from a hole file; the running column and row are floored in place.
        RunCase{"SteppedRunFloorsItsColumnAndRow",
                'D',
                {10.5f, 12, 1, 20, 0.5f},
                {{10, 20}, {11, 20}, {12, 20}}}),
    [](const auto& info) { return info.param.name; });

// Column 39 covers pixels 312 to 319, and rows 2 to 38 cover pixels 8 to 155; the four
// neighbouring pixels checked lie just outside.
TEST_F(CourseGridTest, RunsDrawInTheirBoxesExactCorners) {
  Game& g = h.game;
  g.DrawColour = 3;
  g.FromY = 2, g.ToY = 38, g.AtX = 39;
  DrawVerticalRun(g);
  const Screen& s = h.console.screen();
  EXPECT_EQ(s.Pixel(312, 8), 3);
  EXPECT_EQ(s.Pixel(319, 155), 3);
  EXPECT_EQ(s.Pixel(311, 8), 0);
  EXPECT_EQ(s.Pixel(312, 7), 0);
  EXPECT_EQ(s.Pixel(312, 156), 0);
  // The stepped run moves its running row: StartY ends on the row of its last cell.
  g.FromX = 30, g.ToX = 34, g.StepX = 1, g.StartY = 30, g.StepY = 1;
  DrawDiagonalRun(g);
  // StartY 30 plus five steps of 1 gives 35.
  EXPECT_EQ(g.StartY, 35);
}

TEST_F(CourseGridTest, StepOfZeroDrawsOneCellInsteadOfRunningForever) {
  Game& g = h.game;
  g.DrawColour = 3;
  g.FromX = 10, g.ToX = 14, g.StepX = 0, g.StartY = 20, g.StepY = 1;
  // The row still steps once, so the single cell is (10, 21), not (10, 20).
  DrawDiagonalRun(g);
  ExpectExactly(h, {{10, 21}}, 3);
}

// --- Status lines and clearing.

TEST_F(CourseGridTest, ClearStatusLinesBlanksColumnsOneToThirtyNineOnly) {
  Console& c = h.console;
  Game& g = h.game;
  g.DrawColour = 3;
  g.FromX = 0, g.ToX = 39, g.AtY = 39;  // the course's last row, just above the status lines
  DrawHorizontalRun(g);
  // Rows 21 to 25 each get 39 letters and a "#" in column 40, which shows that only columns 1 to
  // 39 are blanked.
  for (int row = 21; row <= 25; ++row) {
    c.Locate(row, 1);
    c.PrintText(std::string(39, 'A' + static_cast<char>(row - 21)) + "#");
  }
  // The cursor is moved elsewhere first, so the test shows that ClearStatusLines leaves it at row
  // 21, column 1.
  c.Locate(3, 7);
  ClearStatusLines(g);
  for (int row = 21; row <= 24; ++row) EXPECT_EQ(h.Row(row), std::string(39, ' ') + "#") << "row " << row;
  EXPECT_EQ(h.Row(25), std::string(39, 'E') + "#");
  EXPECT_EQ(c.cursor_row(), 21);
  EXPECT_EQ(c.cursor_column(), 1);
  // The wall on cell row 39 survives on the screen and in the grid while the status lines below it
  // are blanked.
  EXPECT_EQ(c.screen().Pixel(0, 159), 3);
  EXPECT_EQ(c.screen().Pixel(319, 156), 3);
  EXPECT_EQ(*GridCell(g, 20, 39), 3);
}

TEST_F(CourseGridTest, ClearCourseGridKeepsRowZeroColumnZeroAndTheScreen) {
  Game& g = h.game;
  g.DrawColour = 3;
  g.FromX = 0, g.ToX = 39, g.AtY = 0;
  // Walls go on row 0, column 0 and row 39, and a code 1 goes at (20, 20). Afterwards only row 0
  // and column 0 keep their 3, yet the screen is unchanged.
  DrawHorizontalRun(g);
  g.FromY = 0, g.ToY = 39, g.AtX = 0;
  DrawVerticalRun(g);
  g.FromX = 1, g.ToX = 39, g.AtY = 39;
  DrawHorizontalRun(g);
  g.PlotX = 20, g.PlotY = 20, g.DrawColour = 1;
  PlotCell(g);
  const std::vector<uint8_t> pixels = h.console.screen().pixels();

  ClearCourseGrid(g);

  for (int y = 0; y < kGridSize; ++y) {
    for (int x = 0; x < kGridSize; ++x) {
      ASSERT_EQ(*GridCell(g, x, y), (x == 0 || y == 0) ? 3 : 0) << "cell (" << x << ", " << y << ")";
    }
  }
  EXPECT_EQ(h.console.screen().pixels(), pixels);
}

}  // namespace
}  // namespace wren
