// The mouse over the picture: a button pressed, the pointer moved with a button held, a button let
// go, or the pointer moved with no button held. Positions are pixels of the active display, so
// whatever presents it can report them.
#pragma once

namespace wren {

struct PointerEvent {
  enum class Kind { Press, Drag, Release, Move };
  enum class Button { Left, Right };
  Kind kind = Kind::Press;
  Button button = Button::Left;
  bool shift = false;  // Shift held
  int x = 0, y = 0;    // may lie off the display while a button is held
};

}  // namespace wren
