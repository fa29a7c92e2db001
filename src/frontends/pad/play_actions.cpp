/*
 * Turns each pad or touch action into the key a keyboard player would type for the current wait,
 * or into nothing where that action has no meaning there, and steps the stroke strength while
 * keeping it within 1..10.
 */
#include "frontends/pad/play_actions.h"

#include <algorithm>

namespace wren {

std::optional<Key> KeyOfAction(PlayAction action, const KeyWait& wait, int strength) {
  switch (action) {
    case PlayAction::WalkLeft:
      if (wait.kind == WaitKind::Aim) return Key::Char(',');
      break;
    case PlayAction::WalkRight:
      if (wait.kind == WaitKind::Aim) return Key::Char('.');
      break;
    case PlayAction::Strike:
      // A strength outside 1..10, such as the default 0, types nothing; 10 types '0' and any other
      // strength types its own digit, so 7 types '7'.
      if (wait.kind == WaitKind::Aim && strength >= kLeastStrength && strength <= kMostStrength)
        return Key::Char(static_cast<uint8_t>(strength == 10 ? '0' : '0' + strength));
      break;
    case PlayAction::Boss:
      if (wait.kind == WaitKind::Aim) return Key::Char(' ');
      // A one-key wait gets the first key it accepts; with no accepted keys, nothing is typed.
      if (wait.kind == WaitKind::OneKey && !wait.accepts.empty())
        return Key::Char(static_cast<uint8_t>(wait.accepts[0]));
      break;
    case PlayAction::GoOn:
      if (wait.kind == WaitKind::AnyKey || wait.kind == WaitKind::Answer) return Key::Char(kEnter);
      break;
    case PlayAction::Quit:
      if (wait.kind == WaitKind::Aim) return Key::Char('q');
      break;
  }
  return std::nullopt;
}

// The strength stops at either end: Stronger(10) stays 10, and Weaker(1) stays 1.
int Stronger(int strength) {
  return std::min(strength + 1, kMostStrength);
}

int Weaker(int strength) {
  return std::max(strength - 1, kLeastStrength);
}

}  // namespace wren
