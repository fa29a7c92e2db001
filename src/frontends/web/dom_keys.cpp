#include "frontends/web/dom_keys.h"

#include <optional>
#include <string_view>

#include "platform/pc_keyboard.h"

namespace wren {

namespace {

struct Named {
  std::string_view code;
  PcKey key;
};

constexpr Named kNames[] = {
    {"Enter", PcKey::kEnter},
    {"NumpadEnter", PcKey::kKeypadEnter},
    {"Backspace", PcKey::kBackspace},
    {"Escape", PcKey::kEscape},
    {"Tab", PcKey::kTab},
    {"Home", PcKey::kHome},
    {"ArrowUp", PcKey::kUp},
    {"PageUp", PcKey::kPageUp},
    {"ArrowLeft", PcKey::kLeft},
    {"ArrowRight", PcKey::kRight},
    {"End", PcKey::kEnd},
    {"ArrowDown", PcKey::kDown},
    {"PageDown", PcKey::kPageDown},
    {"Insert", PcKey::kInsert},
    {"Delete", PcKey::kDelete},
    {"Numpad0", PcKey::kKeypad0},
    {"Numpad1", PcKey::kKeypad1},
    {"Numpad2", PcKey::kKeypad2},
    {"Numpad3", PcKey::kKeypad3},
    {"Numpad4", PcKey::kKeypad4},
    {"Numpad5", PcKey::kKeypad5},
    {"Numpad6", PcKey::kKeypad6},
    {"Numpad7", PcKey::kKeypad7},
    {"Numpad8", PcKey::kKeypad8},
    {"Numpad9", PcKey::kKeypad9},
    {"NumpadDecimal", PcKey::kKeypadPeriod},
    {"F1", PcKey::kF1},
    {"F2", PcKey::kF2},
    {"F3", PcKey::kF3},
    {"F4", PcKey::kF4},
    {"F5", PcKey::kF5},
    {"F6", PcKey::kF6},
    {"F7", PcKey::kF7},
    {"F8", PcKey::kF8},
    {"F9", PcKey::kF9},
    {"F10", PcKey::kF10},
    {"F11", PcKey::kF11},
    {"F12", PcKey::kF12},
    {"Digit1", PcKey::kDigit1},
    {"Digit2", PcKey::kDigit2},
    {"Digit3", PcKey::kDigit3},
    {"Digit4", PcKey::kDigit4},
    {"Digit5", PcKey::kDigit5},
    {"Digit6", PcKey::kDigit6},
    {"Digit7", PcKey::kDigit7},
    {"Digit8", PcKey::kDigit8},
    {"Digit9", PcKey::kDigit9},
    {"Digit0", PcKey::kDigit0},
    {"Comma", PcKey::kComma},
    {"Period", PcKey::kPeriod},
};

std::optional<PcKey> Name(std::string_view code) {
  for (const Named& n : kNames) {
    if (n.code == code) return n.key;
  }
  return std::nullopt;
}

// A `key` that is one character as typed, rather than the name of a key ("Shift", "Dead").
bool IsOneCharacter(std::string_view key) {
  if (key.empty()) return false;
  const auto lead = static_cast<unsigned char>(key[0]);
  const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length != key.size()) return false;
  return lead >= 0x20 && lead != 0x7F;
}

}  // namespace

DomKeyUse TranslateDomKey(const DomKeyEvent& event, std::deque<Key>& keys, bool aiming) {
  const bool shortcut = event.meta || ((event.ctrl || event.alt) && !event.alt_graph);
  if (const auto name = Name(event.code)) {
    if (aiming && !shortcut && !event.alt_graph) {
      if (const auto placed = AimingKeyAt(*name)) {
        keys.push_back(*placed);
        return DomKeyUse::kGame;
      }
    }
    // The keypad types digits while Num Lock is on, and browsers tell so by the character alone.
    const bool keypad = *name >= PcKey::kKeypad0 && *name <= PcKey::kKeypadPeriod;
    const KeyModifiers modifiers{event.shift, event.ctrl, event.alt, keypad && IsOneCharacter(event.key)};
    if (IsFullScreenKey(*name, modifiers)) return DomKeyUse::kFullScreen;
    // The game has no use for the function keys but as "any key", and in a browser they are the
    // browser's: F5 reloads, F12 opens its tools, F6 goes to the address.
    if (*name >= PcKey::kF1 && *name <= PcKey::kF12) return DomKeyUse::kNone;
    if (const auto key = KeyWithoutText(*name, modifiers)) {
      keys.push_back(*key);
      return DomKeyUse::kGame;
    }
  }
  // Text as the window takes it: nothing typed with Ctrl, Alt or the system key is text (those are
  // the browser's shortcuts), except through AltGr, which some systems report as Ctrl+Alt.
  if (shortcut || !IsOneCharacter(event.key)) return DomKeyUse::kNone;
  const size_t before = keys.size();
  TextKeys(event.key, keys);
  return keys.size() > before ? DomKeyUse::kGame : DomKeyUse::kNone;
}

}  // namespace wren
