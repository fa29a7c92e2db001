/*
 * Turns curses input into the PC keyboard's terms. Characters become code page 437 bytes, and
 * curses' key codes become PC scan codes. Mouse reports become pointer events in display pixels,
 * and the held button is carried between reports so that a move becomes a drag.
 */
#include "frontends/terminal/terminal_keys.h"

#include <curses.h>

#include <string>

#include "platform/cp437.h"

namespace wren {

namespace {

// F1 to F10 run in order in both numberings, so F3 is KEY_F(1)+2 and gives 0x3B+2 = 0x3D; the
// keypad's corner keys share the codes of Home, PgUp, End and PgDn.
std::optional<uint8_t> ScanCode(uint32_t code) {
  if (code >= KEY_F(1) && code <= KEY_F(10)) return static_cast<uint8_t>(0x3B + (code - KEY_F(1)));
  switch (code) {
    case KEY_F(11):
      return 0x85;
    case KEY_F(12):
      return 0x86;
    case KEY_HOME:
    case KEY_A1:
      return 0x47;
    case KEY_UP:
      return 0x48;
    case KEY_PPAGE:
    case KEY_A3:
      return 0x49;
    case KEY_LEFT:
      return 0x4B;
    case KEY_B2:
      return 0x4C;
    case KEY_RIGHT:
      return 0x4D;
    case KEY_END:
    case KEY_C1:
      return 0x4F;
    case KEY_DOWN:
      return 0x50;
    case KEY_NPAGE:
    case KEY_C3:
      return 0x51;
    case KEY_IC:
      return 0x52;
    case KEY_DC:
      return 0x53;
    case KEY_BTAB:
      return 0x0F;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<Key> KeyOfTerminalInput(bool function_key, uint32_t code) {
  if (function_key) {
    if (code == KEY_ENTER) return Key::Char(kEnter);
    if (code == KEY_BACKSPACE) return Key::Char(kBackspace);
    if (const auto scan = ScanCode(code)) return Key::Special(*scan);
    return std::nullopt;
  }
  // Terminals send Enter as carriage return or line feed, and Backspace as DEL or Ctrl-H.
  if (code == '\r' || code == '\n') return Key::Char(kEnter);
  if (code == 127 || code == 8) return Key::Char(kBackspace);
  if (code == 0) return std::nullopt;
  if (code < 0x80) return Key::Char(static_cast<uint8_t>(code));
  // Above ASCII, a character becomes a key only when code page 437 holds it as a single byte.
  const std::string cp437 = Utf8ToCp437(Utf8Of(code));
  if (cp437.size() != 1) return std::nullopt;
  return Key::Char(static_cast<uint8_t>(cp437[0]));
}

std::optional<PointerEvent> PointerOfTerminalMouse(unsigned long buttons, int column, int row, int left,
                                                   int top, std::optional<PointerEvent::Button>& held) {
  PointerEvent pointer;
  // Each character cell is 8 pixels wide and high, so column left+3 gives x = 28 and row top+2
  // gives y = 17.
  pointer.x = (column - left) * 8 + 4;
  pointer.y = (row - top) * 8 + 1;
  pointer.shift = buttons & BUTTON_SHIFT;
  using Button = PointerEvent::Button;
  using Kind = PointerEvent::Kind;
  // Presses are tested before releases, so a report that carries both counts as a press; when both
  // buttons are pressed, Left wins.
  if (buttons & (BUTTON1_PRESSED | BUTTON3_PRESSED)) {
    pointer.kind = Kind::Press;
    pointer.button = buttons & BUTTON1_PRESSED ? Button::Left : Button::Right;
    held = pointer.button;
    return pointer;
  }
  if (buttons & (BUTTON1_RELEASED | BUTTON3_RELEASED)) {
    pointer.kind = Kind::Release;
    pointer.button = buttons & BUTTON1_RELEASED ? Button::Left : Button::Right;
    held.reset();
    return pointer;
  }
  if (buttons & REPORT_MOUSE_POSITION) {
    // A move while a button is held, as remembered from its press, is a drag of that button.
    pointer.kind = held ? Kind::Drag : Kind::Move;
    if (held) pointer.button = *held;
    return pointer;
  }
  return std::nullopt;
}

}  // namespace wren
