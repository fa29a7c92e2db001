// Pictures of the courses: every hole drawn by the game itself, its tee and cup marked, eighteen to
// a sheet.
#pragma once

#include <filesystem>
#include <vector>

#include "course_check.h"

namespace wren {

// Writes `out`/course1.png (holes 1..18) and `out`/course2.png (19..36), each when any of its holes
// is among the reports. Throws GameFailure when a picture cannot be written.
void WriteContactSheets(const std::filesystem::path& directory, const std::filesystem::path& out,
                        const std::vector<HoleReport>& reports);

}  // namespace wren
