// The cells a mouse stroke walls: no gaps in a quick drag, and straight runs as the pointer points.
#include "editor/cell_lines.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace wren {
namespace {

// Checks that CellsBetween fills a stroke with no gaps. The result runs from `from` to `to` and
// has one cell per step along the longer leg. Each step moves at most one cell in x and in y. For
// example, (30, 2) to (1, 38) has legs 29 and 36, so it gives 37 cells. The case (3, 4) to (3, 4)
// must give that single cell.
TEST(CellLines, EveryCellTouchesTheOneBefore) {
  for (const auto& [from, to] : std::vector<std::pair<CourseCell, CourseCell>>{
           {{3, 4}, {3, 4}}, {{0, 0}, {39, 7}}, {{30, 2}, {1, 38}}, {{5, 5}, {5, 30}}, {{20, 9}, {2, 9}}}) {
    const std::vector<CourseCell> cells = CellsBetween(from, to);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.front(), from);
    EXPECT_EQ(cells.back(), to);
    // The count equals the longer leg plus one, so the path cannot spend more than one cell on any
    // step of that leg.
    EXPECT_EQ(cells.size(),
              static_cast<size_t>(std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) + 1));
    for (size_t i = 1; i < cells.size(); ++i) {
      EXPECT_LE(std::abs(cells[i].x - cells[i - 1].x), 1);
      EXPECT_LE(std::abs(cells[i].y - cells[i - 1].y), 1);
    }
  }
}

// A pointer position paired with the cell where the straight run from (10, 10) is expected to end.
struct RunCase {
  CourseCell to;
  CourseCell end;  // where the run from (10, 10) ends
};

class StraightRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(StraightRunTest, AcrossDownOrDiagonalAsThePointerPoints) {
  const RunCase& c = GetParam();
  // The shown cases snap in different ways. (20, 12) ends across at (20, 10), and (11, 25) ends
  // down at (10, 25). (15, 14) ends on the diagonal at (15, 15), taking the longer leg, 5, for
  // both axes.
  const std::vector<CourseCell> cells = StraightRun({10, 10}, c.to);
  ASSERT_FALSE(cells.empty());
  EXPECT_EQ(cells.front(), (CourseCell{10, 10}));
  EXPECT_EQ(cells.back(), c.end);
  // The end is level, upright or on an exact diagonal, so dx * n / steps divides without remainder
  // at every cell.
  const int dx = c.end.x - 10, dy = c.end.y - 10;
  for (size_t k = 0; k < cells.size(); ++k) {
    // With the pointer on the start, steps is 0: the run is just (10, 10), and the guard avoids
    // dividing by zero.
    const int n = static_cast<int>(k), steps = static_cast<int>(cells.size()) - 1;
    EXPECT_EQ(cells[k], (CourseCell{10 + (steps ? dx * n / steps : 0), 10 + (steps ? dy * n / steps : 0)}));
  }
}

INSTANTIATE_TEST_SUITE_P(Pointers, StraightRunTest,
                         testing::Values(RunCase{{20, 12}, {20, 10}}, RunCase{{3, 11}, {3, 10}},
                                         RunCase{{11, 25}, {10, 25}}, RunCase{{9, 2}, {10, 2}},
                                         RunCase{{15, 14}, {15, 15}}, RunCase{{4, 15}, {4, 16}},
                                         RunCase{{14, 5}, {15, 5}}, RunCase{{10, 10}, {10, 10}}));

}  // namespace
}  // namespace wren
