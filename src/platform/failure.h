// How the program ends from deep inside the game: the quit key, the end of a key script, or a
// console failure (a file that cannot be read or written). Each unwinds to the program's entry.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace wren {

// The game ends normally with this exit status (the quit key, a finished headless script).
struct GameExit {
  int status = 0;
};

// A console failure ends the game with this message, which names the file and the fault.
class GameFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // A fault that lies in a place other than the file itself, such as the directory in which a
  // file could not be saved; the message names it too.
  GameFailure(const std::string& message, std::string place)
      : std::runtime_error(message), place_(std::move(place)) {}
  // That place, or "" when the fault lies in the file named.
  const std::string& place() const { return place_; }

 private:
  std::string place_;
};

}  // namespace wren
