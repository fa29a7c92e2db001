// Hole files: HOLEn.DAT, seven header numbers then "H", "V" and "D" wall records.
#pragma once

#include "state/game.h"

namespace wren {

// Reads and draws the hole at round position HoleNumber, and sets its par, cup and tee.
void LoadHole(Game& g);
// Reads HoleFileName: the header into the header fields, each record drawn as soon as it is read.
// A file the game cannot play (missing, cut short, an unknown record, a cell off the grid, a number
// that is not whole, a cup or tee off the field) throws GameFailure naming the file, line and fault.
void ReadHoleFile(Game& g);

}  // namespace wren
