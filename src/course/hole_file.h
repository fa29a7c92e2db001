// Hole files: HOLEn.DAT, seven header numbers then "H", "V" and "D" wall records.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "state/game.h"

namespace wren {

// The name of hole file `number`: "HOLE7.DAT".
std::string HoleFileNameOf(int number);

// Reads and draws the hole at round position HoleNumber, and sets its par, cup and tee.
void LoadHole(Game& g);
// Reads HoleFileName: the header into the header fields, each record drawn as soon as it is read.
// A file the game cannot play (missing, cut short, an unknown record, a cell off the grid, a number
// that is not whole, a cup or tee off the field) throws GameFailure naming the file, line and fault.
void ReadHoleFile(Game& g);

// Whether a turn's first status line, "HOLE # 18     PAR  3   REFERENCE # 101 ", fits its row of the
// 40-column course display with this reference number and par. The reader refuses a hole whose
// line would not: a longer one pushes the turn line down, and a long name then scrolls the course.
bool StatusLineFits(double reference, double par);

// What the game's reader makes of the bytes of a hole file named `name` (a hole from the editor or
// from a link): the header's numbers and the grid with the walls. Throws GameFailure as
// ReadHoleFile does.
struct HoleFileContents {
  std::array<int16_t, kGridSize * kGridSize> grid{};
  float reference = 0, par = 0, cup_x = 0, cup_y = 0, tee_width = 0, tee_left = 0, tee_row = 0;
};
HoleFileContents ReadHoleBytes(std::string_view name, std::string_view bytes);

}  // namespace wren
