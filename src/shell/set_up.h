// The instructions page and the set-up dialogue: sound, course, players and their names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "state/game.h"

namespace wren {

// Shows the instructions and seeds the random numbers from the clock.
void ShowInstructions(Game& g);
// Asks the set-up questions and ends with the course display selected and cleared.
void RunSetUp(Game& g);

// The longest name a player can type. The turn line prints the name and "'S TURN" from row 23 of
// the 40-column course display; with 73 characters it still ends on row 24, one more and its new
// line would scroll the course up.
constexpr size_t kLongestName = 73;

// The random numbers' seed from the time of day "HH:MM:SS": seconds + 100 x minutes.
int ClockSeed(std::string_view time_text);
// Letters a..z become capitals; every other character is left alone.
std::string UpperCaseName(std::string_view name);
// False for a name that the score board file would not give back: one that starts with a double
// quote (read as a quoted text) or the board's end marker itself (which would end the reading).
bool NameSurvivesScoreBoard(std::string_view name);
// Fills HoleOrder(1..36) with the hole files 1..36 in the order of 36 random sort keys.
void PickHoles(Game& g);

}  // namespace wren
