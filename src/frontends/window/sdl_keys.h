// The keys SDL hands the window, named for the PC keyboard (platform/pc_keyboard.h), which gives
// their codes: characters come as typed text, the keys without a character as PC scan codes.
#pragma once

#include <SDL.h>

#include <deque>
#include <optional>

#include "platform/key.h"

namespace wren {

// A pressed key that SDL gives no text for: Enter, Backspace, Tab, Escape, or a key without a
// character (cursor keys, function keys...) as Key::Special with its scan code. Keys that come as
// text, and keys the PC had no code for, give nothing.
std::optional<Key> KeyWithoutText(const SDL_Keysym& key);

// While aiming: the key of the digit row, of ',' or '.' or of the keypad's digits at this place,
// whatever the layout types there (platform/pc_keyboard.h); nothing for any other key.
std::optional<Key> AimingKeyAt(const SDL_Keysym& key);

// The characters of an SDL text input event, one key each; those code page 437 lacks are dropped.
void TextKeys(const char* utf8, std::deque<Key>& keys);

// Alt+Enter and F11: the window's own key for full screen, never seen by the game.
bool IsFullScreenKey(const SDL_Keysym& key);

// The keys the window keeps for itself; the game never sees them.
enum class WindowKey {
  None,
  FullScreen,  // Alt+Enter, F11
  Screenshot,  // Print Screen
  Quieter,     // Ctrl+minus
  Louder,      // Ctrl+plus, Ctrl+equals
  Mute,        // Ctrl+M: silence, and the volume back again
};
WindowKey WindowKeyOf(const SDL_Keysym& key);

}  // namespace wren
