// A whole game on a console that the program has set up, as every entry of the program plays it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"

namespace wren {

struct GameEnd {
  int status = 0;
  std::optional<std::string> failure;  // the message a console failure ended the game with
  // The hole files of the last round set up, in playing order (none before a set-up): the course
  // just played, for a link that carries it.
  std::vector<int> holes;
};

// Plays the game to its end. A console failure is shown on the screen (and on standard error,
// which outlives a window) until a key is pressed, where a player can still press one. With
// `given_holes` (1 or 18) the round plays the holes HOLE1.DAT onwards of the console's files
// instead of a course the players choose (Game::GivenHoles).
GameEnd PlayGame(Console& console, int given_holes = 0);

// The hole of the day (HOLE1.DAT of the console's files): the instructions, the set-up, the hole
// and its score card, and no more. When every player holed out, `result` gets the line to share.
GameEnd PlayDailyHole(Console& console, const std::string& date_text, std::string& result);

// Runs `body` (the game, the course editor) to its end: the quit key's status, or a console
// failure shown as above.
GameEnd RunToEnd(Console& console, const std::function<void()>& body);

}  // namespace wren
