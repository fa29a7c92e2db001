// The cells a mouse stroke walls in: every cell the pointer passed over, or a straight run.
#pragma once

#include <vector>

#include "course/course_grid.h"

namespace wren {

// The cells of the line from `from` to `to`, both included, each touching the one before it, so a
// quick drag leaves no gaps.
std::vector<CourseCell> CellsBetween(CourseCell from, CourseCell to);

// The straight run from `from` towards `to`: across, down or diagonal, whichever lies nearest to the
// way the pointer went, as far as the pointer went.
std::vector<CourseCell> StraightRun(CourseCell from, CourseCell to);

}  // namespace wren
