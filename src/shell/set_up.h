// The instructions page and the set-up dialogue: sound, course, players and their names.
#pragma once

#include "state/game.h"

namespace wren {

// Shows the instructions and seeds the random numbers from the clock.
void ShowInstructions(Game& g);
// Asks the set-up questions and ends with the course display selected and cleared.
void RunSetUp(Game& g);

}  // namespace wren
