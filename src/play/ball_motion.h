// The ball's motion over the grid: steps, bounces, the cup. Runs the same with or without a
// screen, so the course checker uses exactly the rules the players feel.
#pragma once

#include "state/game.h"

namespace wren {

void MoveBall(Game& g);
void BounceBall(Game& g);
void CupReached(Game& g);

}  // namespace wren
