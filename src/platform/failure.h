// How the program ends from deep inside the game: the quit key, the end of a key script, or a
// console failure (a file that cannot be read or written). Each unwinds to the program's entry.
#pragma once

#include <stdexcept>
#include <string>

namespace wren {

// The game ends normally with this exit status (the quit key, a finished headless script).
struct GameExit {
  int status = 0;
};

// A console failure ends the game with this message, which names the file and the fault.
class GameFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace wren
