// A hole as the editor holds it: the wall cells of its grid and the header values of its file.
#pragma once

#include <bitset>
#include <vector>

#include "play/hole_search.h"
#include "state/game.h"

namespace wren {

struct EditedHole {
  std::bitset<kGridSize * kGridSize> walls;  // cell (x, y) at 40y + x, as in CourseGrid
  int reference = 1;
  int par = 3;
  int cup_x = 20, cup_y = 8;
  int tee_width = 3, tee_left = 19, tee_row = 32;
  bool operator==(const EditedHole&) const = default;
};

// Cells of the grid run 0..39; the ball, the cup and the tee keep to the field, 1..39.
constexpr int kFieldFirst = 1, kFieldLast = kGridSize - 1;
bool OnGrid(CourseCell cell);
bool OnField(CourseCell cell);

// False for a cell off the grid.
bool IsWall(const EditedHole& hole, CourseCell cell);
void SetWall(EditedHole& hole, CourseCell cell, bool wall);

CourseCell CupOf(const EditedHole& hole);
// The cells the round may tee a ball on.
std::vector<CourseCell> TeeCellsOf(const EditedHole& hole);
bool IsTeeCell(const EditedHole& hole, CourseCell cell);
// What the search needs: the walls as the hole file would leave them, the cup and the tee cells.
HoleLayout LayoutOf(const EditedHole& hole);

// A new hole: a green of 39 x 39 cells walled all round, the cup near the top, a tee of three cells
// near the bottom, par 3.
EditedHole NewHole(int reference);

}  // namespace wren
