// Hole files: HOLEn.DAT, seven header numbers then "H", "V" and "D" wall records.
#pragma once

#include <string>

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

}  // namespace wren
