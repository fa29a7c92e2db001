// The hall of fame and its score board file, FAMEBRD.DAT.
#pragma once

#include <string_view>

#include "state/game.h"

namespace wren {

// The board's file, and the entry that ends its list.
constexpr std::string_view kScoreBoardFile = "FAMEBRD.DAT";
constexpr std::string_view kEndOfScoreMarker = "ENDOFSCORE";

// False for a name that the score board file would not give back: one that starts with a double
// quote (read as a quoted text) or the board's end marker itself (which would end the reading).
bool NameSurvivesScoreBoard(std::string_view name);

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
