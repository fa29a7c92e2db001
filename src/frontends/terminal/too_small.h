// What a terminal too small for the game shows while the game waits for it to grow.
#pragma once

#include <string>
#include <vector>

namespace wren {

// The message for a terminal of `columns` x `rows` that needs `needed_columns` x `needed_rows`:
// its sentences wrapped at blanks to the terminal's width (never inside a size such as "80 x 25"),
// a word longer than a whole row cut to it, and no more lines than it has rows (the first
// sentences first).
std::vector<std::string> TooSmallLines(int columns, int rows, int needed_columns, int needed_rows);

}  // namespace wren
