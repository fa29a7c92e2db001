// The keys of a web page's keyboard events, named for the PC keyboard (platform/pc_keyboard.h) as
// the window names SDL's: a character typed becomes its code page 437 key, a key without one its
// scan code. Knows nothing of the browser; the page hands over each event's fields.
#pragma once

#include <deque>
#include <string>

#include "platform/key.h"

namespace wren {

// What a "keydown" event says: `code` is where the key sits ("KeyQ", "Numpad8", "F5"), `key` what
// it types or its name ("q", "8", "ArrowUp", "Enter").
struct DomKeyEvent {
  std::string code;
  std::string key;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
  bool alt_graph = false;
};

enum class DomKeyUse {
  kNone,        // not the game's: the browser keeps it (Ctrl+R, F5, Alt+Left...)
  kGame,        // keys for the game were added
  kFullScreen,  // Alt+Enter or F11: the page's own key for full screen
};

// With `aiming`, the keys of the digit row, of ',' and '.' and of the keypad's digits count by
// their place (`code`), whatever the layout types there.
DomKeyUse TranslateDomKey(const DomKeyEvent& event, std::deque<Key>& keys, bool aiming = false);

}  // namespace wren
