// The PC keyboard as the console knew it, for every frontend that has real keys (the window, the
// web page): characters come as typed text, turned into code page 437; the keys without a
// character, named here, give their PC scan codes. Each frontend only names its keys.
#pragma once

#include <deque>
#include <optional>
#include <string_view>

#include "platform/key.h"

namespace wren {

// The keys that type no text of their own, by where they sit on a PC keyboard.
enum class PcKey {
  kEnter,
  kKeypadEnter,
  kBackspace,
  kEscape,
  kTab,
  kHome,
  kUp,
  kPageUp,
  kLeft,
  kRight,
  kEnd,
  kDown,
  kPageDown,
  kInsert,
  kDelete,
  kKeypad0,
  kKeypad1,
  kKeypad2,
  kKeypad3,
  kKeypad4,
  kKeypad5,
  kKeypad6,
  kKeypad7,
  kKeypad8,
  kKeypad9,
  kKeypadPeriod,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  // Keys that type text, named by where they sit on a US keyboard, for aiming by place.
  kDigit1,
  kDigit2,
  kDigit3,
  kDigit4,
  kDigit5,
  kDigit6,
  kDigit7,
  kDigit8,
  kDigit9,
  kDigit0,
  kComma,
  kPeriod,
};

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool num_lock = false;
};

// A pressed key that gives no text: Enter, Backspace, Tab, Escape, or a key without a character
// (cursor keys, function keys...) as Key::Special with its scan code. The keypad with Num Lock on
// types digits as text, and keys the PC had no code for give nothing.
std::optional<Key> KeyWithoutText(PcKey key, KeyModifiers modifiers);

// Alt+Enter and F11: the frontend's own key for full screen, never seen by the game.
bool IsFullScreenKey(PcKey key, KeyModifiers modifiers);

// While aiming, the keys of the digit row, of ',' and '.' and of the keypad's digits strike and
// aim by their place, whatever the layout types there (on a French keyboard the digit row types
// & é " ' ( without Shift): the key where a US keyboard has 5 strikes at 5. The key the game gets
// for such a key, and nothing for any other.
std::optional<Key> AimingKeyAt(PcKey key);

// Typed text, one key per character; characters that code page 437 lacks are dropped.
void TextKeys(std::string_view utf8, std::deque<Key>& keys);

}  // namespace wren
