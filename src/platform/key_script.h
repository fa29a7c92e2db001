// Key scripts: a file in which each byte is one key as typed. A line end (LF, or CR LF) is the
// Enter key; a byte 0 and the byte after it are a key without a character and its scan code.
//
// A recorded game is a key script whose first line is "#wren-golf-replay clock=HH:MM:SS": the time
// of day that seeded the game's random numbers, so that playing the keys back replays the game.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key.h"

namespace wren {

std::vector<Key> ParseKeyScript(std::string_view bytes);

struct KeyScript {
  std::vector<Key> keys;
  std::optional<std::string> clock;  // from a recording's first line
};

KeyScript ReadKeyScript(std::string_view bytes);

// The first line of a recording, line end included, and one key as a script has it.
std::string ReplayHeader(const std::string& clock);
std::string KeyScriptBytes(const Key& key);

}  // namespace wren
