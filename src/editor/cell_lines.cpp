/*
 * Turns a stroke's two end cells into the cells between them. CellsBetween walks an integer
 * Bresenham line, one step in x, y or both at once. StraightRun first snaps the far end onto the
 * nearest of across, down or diagonal, then hands both ends to CellsBetween.
 */
#include "editor/cell_lines.h"

#include <algorithm>
#include <cstdlib>

namespace wren {

std::vector<CourseCell> CellsBetween(CourseCell from, CourseCell to) {
  const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
  const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
  std::vector<CourseCell> cells;
  int error = dx + dy;
  for (CourseCell at = from;;) {
    cells.push_back(at);
    if (at == to) return cells;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      at.x += sx;
    }
    if (twice <= dx) {
      error += dx;
      at.y += sy;
    }
  }
}

std::vector<CourseCell> StraightRun(CourseCell from, CourseCell to) {
  const int dx = to.x - from.x, dy = to.y - from.y;
  const int across = std::abs(dx), down = std::abs(dy);
  CourseCell end = to;
  // From (0,0) to (10,4): 8 <= 10, so the run goes across and ends at (10,0).
  if (2 * down <= across) {
    end.y = from.y;
  } else if (2 * across <= down) {
    end.x = from.x;
  } else {
    const int steps = std::max(across, down);
    end = {from.x + (dx < 0 ? -steps : steps), from.y + (dy < 0 ? -steps : steps)};
  }
  return CellsBetween(from, end);
}

}  // namespace wren
