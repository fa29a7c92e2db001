// The hall of fame and its score board file, FAMEBRD.DAT.
#pragma once

#include "state/game.h"

namespace wren {

void UpdateHallOfFame(Game& g);
void ClearBoard(Game& g);
void CheckQualifiers(Game& g);
void ZeroEmptyPlaces(Game& g);

// Steps of the update, for the checks of the file: reads the entries up to the first marker into
// places 1, 2, ... and returns the place after the last entry; saves places 1..13; and the save at
// the end of the update, which under the board's lock reads it again, enters the round's players
// into it and saves it, keeping what another game saved meanwhile.
int ReadBoard(Game& g);
void SaveBoard(Game& g);
void SaveRound(Game& g);

}  // namespace wren
