// The boss screen: a bare "READY => " until "r" is typed, then the course rebuilt.
#pragma once

#include "state/game.h"

namespace wren {

void BossScreen(Game& g);

}  // namespace wren
