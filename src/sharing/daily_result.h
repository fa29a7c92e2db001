// What a round of the hole of the day leaves to share: one line with the day, the par and each
// player's strokes.
#pragma once

#include <string>

#include "state/game.h"

namespace wren {

// "Wren Memorial Miniature Golf, the hole of 2026-12-13 (par 3): ANN 3, BOB 5" for the players who
// holed out; names as UTF-8.
std::string DailyResultLine(const std::string& date_text, Game& g);

}  // namespace wren
