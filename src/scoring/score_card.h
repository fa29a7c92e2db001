// The score card shown after every hole.
#pragma once

#include "state/game.h"

namespace wren {

void ShowScoreCard(Game& g);

}  // namespace wren
