// The pad player's drawings over the game's picture, in the window and the page alike: while
// aiming, the strength on the bottom row (a row the course display never uses); at a question,
// the on-screen keyboard, below the answer or, when the answer is low on the screen, above it.
// They are laid out on a grid of 40 x 25 cells over every display, so they look the same size on
// the title, the text and the course, and are drawn with the console's characters. Never
// part of the game's picture: the frontends draw them over their copy of it.
#pragma once

#include <vector>

#include "frontends/pad/pad_player.h"
#include "platform/render.h"
#include "platform/screen.h"

namespace wren {

// Where the overlay lies on the picture of `screen`; empty when it draws nothing there.
PixelRect OverlayArea(const PadOverlay& overlay, const Screen& screen);

// Draws the overlay's pixels that lie within `clip` over `picture`, the screen's picture.
void PaintOverlay(const PadOverlay& overlay, const Screen& screen, const PixelRect& clip, RgbImage& picture);

// What must be drawn again because the overlay changed: where it was and where it is now.
class OverlayChanges {
 public:
  const std::vector<PixelRect>& Update(const PadOverlay& overlay, const Screen& screen);
  // The picture is drawn anew in full: nothing of the last overlay is left to take away.
  void Forget() { known_ = false; }

 private:
  bool known_ = false;
  PadOverlay last_;
  PixelRect last_area_;
  std::vector<PixelRect> areas_;
};

}  // namespace wren
