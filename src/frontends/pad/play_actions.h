// What a player without a keyboard asks for (with a pad's buttons, or the page's touch controls),
// turned into the key a keyboard player types for it where the game waits for it. The game never
// learns how a key came: it gets the keys, and its recordings replay as any other.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/key.h"
#include "platform/key_wait.h"

namespace wren {

enum class PlayAction : uint8_t {
  WalkLeft,   // aiming: ','
  WalkRight,  // aiming: '.'
  Strike,     // aiming: the strength's digit, "0" for ten
  Boss,       // aiming: the space bar hides the game; hidden: its key ('r') brings it back
  GoOn,       // any key, and the end of an answer: Enter
  Quit,       // aiming: 'q'
};

// The key `action` types while the game waits for `wait`, or none where it does nothing there;
// `strength` (1..10) is the strike's.
std::optional<Key> KeyOfAction(PlayAction action, const KeyWait& wait, int strength = 0);

// A stroke's strength as these players choose it: 1..10, 5 at first, kept from stroke to stroke.
inline constexpr int kFirstStrength = 5;
inline constexpr int kLeastStrength = 1;
inline constexpr int kMostStrength = 10;
int Stronger(int strength);
int Weaker(int strength);

}  // namespace wren
