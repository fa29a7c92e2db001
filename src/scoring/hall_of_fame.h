// The hall of fame and its score board file, FAMEBRD.DAT.
#pragma once

#include "state/game.h"

namespace wren {

void UpdateHallOfFame(Game& g);
void ClearBoard(Game& g);
void CheckQualifiers(Game& g);
void ZeroEmptyPlaces(Game& g);

}  // namespace wren
