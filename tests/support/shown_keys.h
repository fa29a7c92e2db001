// Keys typed, as a test compares them: each key's character, Enter as '>' and Backspace as '<'.
#pragma once

#include <deque>
#include <string>

#include "platform/key.h"

namespace wren::test {

inline std::string ShownKeys(const std::deque<Key>& keys) {
  std::string text;
  for (const Key& k : keys)
    text += k.character == kEnter ? '>' : k.character == kBackspace ? '<' : static_cast<char>(k.character);
  return text;
}

// The keys `player` (a pad's, the touch controls') typed since it was last asked, shown.
template <class Player>
std::string TypedBy(Player& player) {
  std::deque<Key> keys;
  player.TakeKeys(keys);
  return ShownKeys(keys);
}

}  // namespace wren::test
