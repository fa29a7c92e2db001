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

// The random numbers' seed from the time of day "HH:MM:SS": seconds + 100 x minutes.
int ClockSeed(std::string_view time_text);
// Letters a..z become capitals; every other character is left alone.
std::string UpperCaseName(std::string_view name);
// Fills HoleOrder(1..36) with the hole files 1..36 in the order of 36 random sort keys.
void PickHoles(Game& g);

}  // namespace wren
