// The changes the editor makes to a hole. Each keeps the hole one the game can read and play: the
// cup and every tee cell on the field, a par the status line holds. Each says whether it changed
// anything; a change the hole cannot take leaves it as it was.
#pragma once

#include <vector>

#include "editor/edited_hole.h"

namespace wren {

bool ToggleWall(EditedHole& hole, CourseCell cell);
// Walls (or clears, with `wall` false) every cell of `cells` that lies on the grid.
bool PaintWalls(EditedHole& hole, const std::vector<CourseCell>& cells, bool wall);
// The cup, on a cell of the field.
bool PutCup(EditedHole& hole, CourseCell cell);
// The tee row's left end, on a cell of the field; the row keeps its width as far as the field does.
bool PutTee(EditedHole& hole, CourseCell cell);
// One tee cell fewer or more, at the right end; at least one, none beyond the field.
bool NarrowTee(EditedHole& hole);
bool WidenTee(EditedHole& hole);
// One stroke more or less: at least 1, and no more than the status line can show.
bool RaisePar(EditedHole& hole);
bool LowerPar(EditedHole& hole);

}  // namespace wren
