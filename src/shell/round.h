// The round of eighteen holes, each player's turn, and the play-again questions.
#pragma once

#include "state/game.h"

namespace wren {

enum class PlayAgainAnswer { End, SameGame, NewGame };

void PlayRound(Game& g);
void PlayTurn(Game& g);
PlayAgainAnswer AskPlayAgain(Game& g);

}  // namespace wren
