/*
 * Walls live in a bitset indexed row by row, and the cup and tee in plain numbers. LayoutOf turns
 * them into the grid, cup and tee cells the search takes.
 */
#include "editor/edited_hole.h"

#include <algorithm>

namespace wren {

namespace {

// Row by row: cell (3, 2) sits at 2 * kGridSize + 3. Callers check OnGrid first.
size_t Index(CourseCell cell) {
  return static_cast<size_t>(cell.y) * kGridSize + static_cast<size_t>(cell.x);
}

}  // namespace

bool OnGrid(CourseCell cell) {
  return cell.x >= 0 && cell.y >= 0 && cell.x < kGridSize && cell.y < kGridSize;
}

bool OnField(CourseCell cell) {
  return cell.x >= kFieldFirst && cell.y >= kFieldFirst && cell.x <= kFieldLast && cell.y <= kFieldLast;
}

bool IsWall(const EditedHole& hole, CourseCell cell) {
  // OnGrid is checked first, so an off-grid cell reads as open and never indexes outside the
  // bitset.
  return OnGrid(cell) && hole.walls[Index(cell)];
}

void SetWall(EditedHole& hole, CourseCell cell, bool wall) {
  if (OnGrid(cell)) hole.walls[Index(cell)] = wall;
}

CourseCell CupOf(const EditedHole& hole) {
  return {hole.cup_x, hole.cup_y};
}

std::vector<CourseCell> TeeCellsOf(const EditedHole& hole) {
  return TeeCells(hole.tee_width, hole.tee_left, hole.tee_row);
}

bool IsTeeCell(const EditedHole& hole, CourseCell cell) {
  const std::vector<CourseCell> tee = TeeCellsOf(hole);
  return std::find(tee.begin(), tee.end(), cell) != tee.end();
}

HoleLayout LayoutOf(const EditedHole& hole) {
  HoleLayout layout;
  for (size_t i = 0; i < layout.grid.size(); ++i) layout.grid[i] = hole.walls[i] ? kWall : kOpen;
  layout.cup = CupOf(hole);
  layout.tees = TeeCellsOf(hole);
  return layout;
}

EditedHole NewHole(int reference) {
  EditedHole hole;
  hole.reference = reference;
  // Each pass walls cell i of the field's top and bottom rows and of its left and right columns,
  // closing the border; corners are set twice.
  for (int i = kFieldFirst; i <= kFieldLast; ++i) {
    for (const CourseCell cell : {CourseCell{i, kFieldFirst}, CourseCell{i, kFieldLast},
                                  CourseCell{kFieldFirst, i}, CourseCell{kFieldLast, i}}) {
      SetWall(hole, cell, true);
    }
  }
  return hole;
}

}  // namespace wren
