// The game's main sequence, from the title screen to the end of the program.
#pragma once

#include "state/game.h"

namespace wren {

// Plays the whole game. Returns when the players end it; the quit key, the end of a key script and
// console failures unwind through it as GameExit and GameFailure.
void RunGame(Game& g);

}  // namespace wren
