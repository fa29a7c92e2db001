// The mouse in the window: where a point of the window lies on the picture, and SDL's mouse events
// as the console's pointer events.
#pragma once

#include <SDL.h>

#include <optional>

#include "frontends/picture/window_layout.h"
#include "platform/pointer.h"

namespace wren {

// The picture's pixel under a point of the drawable area, for a picture of this size filling
// `frame`. Points beyond the frame give pixels beyond the picture.
struct PicturePoint {
  int x = 0, y = 0;
};
PicturePoint PictureAt(const Frame& frame, int picture_width, int picture_height, double x, double y);

// A press or release of the left or right button, or a move with one of them held, as a pointer
// event at `at`; nothing for the other buttons and for moves with no button held.
std::optional<PointerEvent> PointerOfSdlEvent(const SDL_Event& event, bool shift, PicturePoint at);

}  // namespace wren
