// A whole game on a console that the program has set up, as every entry of the program plays it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/console.h"

namespace wren {

struct GameEnd {
  int status = 0;
  std::optional<std::string> failure;  // the message a console failure ended the game with
};

// Plays the game to its end. A console failure is shown on the screen (and on standard error,
// which outlives a window) until a key is pressed, where a player can still press one.
GameEnd PlayGame(Console& console);

// Runs `body` (the game, the course editor) to its end: the quit key's status, or a console
// failure shown as above.
GameEnd RunToEnd(Console& console, const std::function<void()>& body);

}  // namespace wren
