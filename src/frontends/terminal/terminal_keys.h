// The keys of a terminal as the PC keyboard would have typed them.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/key.h"
#include "platform/pointer.h"

namespace wren {

// One result of curses' get_wch: a character, or with `function_key` one of curses' KEY_ codes.
// Enter and Backspace become their control characters, keys without a character their PC scan
// code; nullopt for what is no key at all (a character code page 437 lacks, a mouse event).
std::optional<Key> KeyOfTerminalInput(bool function_key, uint32_t code);

// A mouse report of curses (its button state, and the character cell from the terminal's top left)
// as a pointer event on a picture drawn from character (`left`, `top`), one character to 8 x 8
// pixels of the display. A character of the course shows two grid cells, one above the other; the
// report names the upper one. `held` is the button held down, kept between reports, which tells
// what a report of a move drags.
std::optional<PointerEvent> PointerOfTerminalMouse(unsigned long buttons, int column, int row, int left,
                                                   int top, std::optional<PointerEvent::Button>& held);

}  // namespace wren
