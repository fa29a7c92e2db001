/*
 * Maps a PC keyboard key and its modifiers to the console's Key. Enter, Backspace, Escape and Tab
 * become characters; cursor, keypad and function keys become scan codes; typed text goes through
 * code page 437. The cursor tables hold a plain and a Ctrl scan code for each key, and keypad keys
 * map only while Num Lock is off. A separate mapping reads digits, ',' and '.' by their place on
 * the keyboard, for aiming.
 */
#include "platform/pc_keyboard.h"

#include "platform/cp437.h"

namespace wren {

namespace {

// Scan codes of the PC keyboard's keys without a character, plain and with Ctrl.
struct Special {
  PcKey key;
  uint8_t plain;
  uint8_t ctrl;
};

constexpr Special kSpecials[] = {
    {PcKey::kHome, 71, 119},   {PcKey::kUp, 72, 141},       {PcKey::kPageUp, 73, 132},
    {PcKey::kLeft, 75, 115},   {PcKey::kRight, 77, 116},    {PcKey::kEnd, 79, 117},
    {PcKey::kDown, 80, 145},   {PcKey::kPageDown, 81, 118}, {PcKey::kInsert, 82, 146},
    {PcKey::kDelete, 83, 147},
};

// The keypad with Num Lock off is the cursor block again, with its middle key besides.
constexpr Special kKeypad[] = {
    {PcKey::kKeypad7, 71, 119}, {PcKey::kKeypad8, 72, 141},      {PcKey::kKeypad9, 73, 132},
    {PcKey::kKeypad4, 75, 115}, {PcKey::kKeypad5, 76, 143},      {PcKey::kKeypad6, 77, 116},
    {PcKey::kKeypad1, 79, 117}, {PcKey::kKeypad2, 80, 145},      {PcKey::kKeypad3, 81, 118},
    {PcKey::kKeypad0, 82, 146}, {PcKey::kKeypadPeriod, 83, 147},
};

std::optional<Key> FunctionKey(PcKey key, KeyModifiers m) {
  if (key >= PcKey::kF1 && key <= PcKey::kF10) {
    const int n = static_cast<int>(key) - static_cast<int>(PcKey::kF1);
    // Alt wins over Ctrl, and Ctrl over Shift: F1 gives 59, Shift+F1 84, Ctrl+F1 94 and Alt+F1
    // 104, and F10 plain gives 68. This relies on kF1 to kF10 being consecutive in PcKey.
    const int base = m.alt ? 104 : m.ctrl ? 94 : m.shift ? 84 : 59;
    return Key::Special(static_cast<uint8_t>(base + n));
  }
  // F12's codes do not follow F10's, so it has a table of its own.
  if (key == PcKey::kF12) return Key::Special(m.alt ? 140 : m.ctrl ? 138 : m.shift ? 136 : 134);
  return std::nullopt;
}

}  // namespace

bool IsFullScreenKey(PcKey key, KeyModifiers modifiers) {
  if (key == PcKey::kF11) return true;
  // F11 always counts, and Enter (either one) counts only with Alt.
  return (key == PcKey::kEnter || key == PcKey::kKeypadEnter) && modifiers.alt;
}

std::optional<Key> KeyWithoutText(PcKey key, KeyModifiers modifiers) {
  switch (key) {
    case PcKey::kEnter:
    case PcKey::kKeypadEnter:
      return Key::Char(kEnter);
    case PcKey::kBackspace:
      return Key::Char(kBackspace);
    case PcKey::kEscape:
      return Key::Char(kEscape);
    case PcKey::kTab:
      // Shift+Tab is the special key with scan 15, and a plain Tab is character 9.
      return modifiers.shift ? Key::Special(15) : Key::Char(9);
    default:
      break;
  }
  for (const Special& s : kSpecials) {
    if (key == s.key) return Key::Special(modifiers.ctrl ? s.ctrl : s.plain);
  }
  // With Num Lock on, a keypad key falls through to FunctionKey, which finds nothing for it.
  if (!modifiers.num_lock) {
    for (const Special& s : kKeypad) {
      if (key == s.key) return Key::Special(modifiers.ctrl ? s.ctrl : s.plain);
    }
  }
  return FunctionKey(key, modifiers);
}

std::optional<Key> AimingKeyAt(PcKey key) {
  // Relies on kDigit1 to kDigit9, and kKeypad0 to kKeypad9 below, each being consecutive in PcKey.
  if (key >= PcKey::kDigit1 && key <= PcKey::kDigit9)
    return Key::Char(static_cast<uint8_t>('1' + (static_cast<int>(key) - static_cast<int>(PcKey::kDigit1))));
  if (key >= PcKey::kKeypad0 && key <= PcKey::kKeypad9)
    return Key::Char(static_cast<uint8_t>('0' + (static_cast<int>(key) - static_cast<int>(PcKey::kKeypad0))));
  switch (key) {
    case PcKey::kDigit0:
      return Key::Char('0');
    case PcKey::kComma:
      return Key::Char(',');
    case PcKey::kPeriod:
    case PcKey::kKeypadPeriod:
      return Key::Char('.');
    default:
      return std::nullopt;
  }
}

void TextKeys(std::string_view utf8, std::deque<Key>& keys) {
  // Each byte of the converted text becomes one character key, in order.
  for (const char c : Utf8ToCp437(utf8)) keys.push_back(Key::Char(static_cast<uint8_t>(c)));
}

}  // namespace wren
