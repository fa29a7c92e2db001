// The picture of the window (or the page's canvas) kept up to date on the processor: each frame
// renders, scales and reports only what changed since the one before (the title's moving ball is a
// few hundred pixels of the window, not all of it), and everything when the window's size changed
// or its memory was lost.
#pragma once

#include <cstdint>
#include <vector>

#include "frontends/pad/overlaid_picture.h"
#include "frontends/picture/sharp_scale.h"
#include "platform/render.h"
#include "platform/screen.h"

namespace wren {

// The window's memory: 0xRRGGBB pixels, rows `pitch` pixels apart.
struct WindowPixels {
  uint32_t* pixels = nullptr;
  int pitch = 0, width = 0, height = 0;
};

class ProcessorPainter {
 public:
  // Draws the display into the window's memory in `colours`, its text cursor with it when
  // `cursor_lit` and the pad player's `overlay` over it, and returns the window's rectangles that
  // were drawn: none when nothing changed, the whole window after Forget() or when its size is not
  // the last one's.
  const std::vector<PixelRect>& Paint(const Screen& screen, bool cursor_lit, const WindowPixels& window,
                                      const PadOverlay& overlay = {},
                                      const Palette& colours = kClassicPalette);

  // The next Paint draws everything: what the window's memory held is gone.
  void Forget();

 private:
  OverlaidPicture picture_;
  SharpScaler scaler_;
  int width_ = -1, height_ = -1;
  std::vector<PixelRect> drawn_;
};

}  // namespace wren
