// What the game waits for at the keyboard, told to the frontend before it waits: a frontend whose
// player has no keyboard (a gamepad passed round the couch) offers exactly the keys that count
// there. The game's behaviour never depends on it; the keys typed are the same keys.
#pragma once

#include <string>
#include <string_view>

namespace wren {

enum class WaitKind {
  None,      // the game is busy (a ball rolling, a pause): no key is waited for
  AnyKey,    // any key goes on (the title, the score card, the hall of fame)
  Aim,       // the shot entry: ',' and '.' aim, a digit strikes, the space bar hides, 'q' ends
  OneKey,    // only one of `accepts` counts, every other key is dropped (the hidden game's 'r')
  Answer,    // a line answered with `accepts` (any text when empty), Backspace and Enter
  Keyboard,  // keys only a keyboard types (the course editor)
};

struct KeyWait {
  WaitKind kind = WaitKind::None;
  std::string accepts;

  static KeyWait None() { return {WaitKind::None, ""}; }
  static KeyWait AnyKey() { return {WaitKind::AnyKey, ""}; }
  static KeyWait Aim() { return {WaitKind::Aim, ""}; }
  static KeyWait OneKey(std::string_view key) { return {WaitKind::OneKey, std::string(key)}; }
  // The characters the question takes, as the game compares them ("YN", "12C", the digits); none
  // for a free text such as a name.
  static KeyWait Answer(std::string_view accepts = {}) { return {WaitKind::Answer, std::string(accepts)}; }
  static KeyWait Keyboard() { return {WaitKind::Keyboard, ""}; }

  bool operator==(const KeyWait&) const = default;
};

// The digits, for a question that takes a number.
inline constexpr std::string_view kDigits = "1234567890";

}  // namespace wren
