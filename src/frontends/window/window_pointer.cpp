/*
 * Maps a point of the window onto the picture's pixel grid by scaling its offset from the frame's
 * corner, and turns SDL's mouse button and motion events into the console's pointer events,
 * carrying the shift state and that pixel.
 */
#include "frontends/window/window_pointer.h"

#include <cmath>

namespace wren {

// Each axis scales the offset from the frame's corner by picture size over frame size: with frame
// x 100, width 800 and a 320-wide picture, x 300 gives 200 * 320 / 800 = 80. Flooring makes x 99
// give -1 rather than 0, so a point left of the frame stays off the picture.
PicturePoint PictureAt(const Frame& frame, int picture_width, int picture_height, double x, double y) {
  // An empty frame would divide by zero, so it gives a pixel off the picture.
  if (frame.width <= 0 || frame.height <= 0) return {-1, -1};
  return {static_cast<int>(std::floor((x - frame.x) * picture_width / frame.width)),
          static_cast<int>(std::floor((y - frame.y) * picture_height / frame.height))};
}

std::optional<PointerEvent> PointerOfSdlEvent(const SDL_Event& event, bool shift, PicturePoint at) {
  PointerEvent pointer;
  pointer.shift = shift;
  pointer.x = at.x;
  pointer.y = at.y;
  if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
    if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT)
      return std::nullopt;
    pointer.kind =
        event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Press : PointerEvent::Kind::Release;
    pointer.button =
        event.button.button == SDL_BUTTON_LEFT ? PointerEvent::Button::Left : PointerEvent::Button::Right;
    return pointer;
  }
  if (event.type == SDL_MOUSEMOTION) {
    pointer.kind = PointerEvent::Kind::Drag;
    // With both buttons held the drag counts as the left button's.
    if (event.motion.state & SDL_BUTTON_LMASK) {
      pointer.button = PointerEvent::Button::Left;
    } else if (event.motion.state & SDL_BUTTON_RMASK) {
      pointer.button = PointerEvent::Button::Right;
    } else {
      pointer.kind = PointerEvent::Kind::Move;
    }
    return pointer;
  }
  return std::nullopt;
}

}  // namespace wren
