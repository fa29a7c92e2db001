// Holing out: the ball shown in the cup, the drop sounds, the strokes recorded and announced.
#pragma once

#include "state/game.h"

namespace wren {

void HoleOut(Game& g);

}  // namespace wren
