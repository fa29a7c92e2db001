/*
 * Computes the window's picture geometry: the centred 4:3 frame, the largest whole window scale
 * for a desktop, and the whole-number copy counts for each picture pixel.
 */
#include "frontends/picture/window_layout.h"

#include <algorithm>

namespace wren {

Frame FitFourByThree(int width, int height) {
  Frame f;
  if (width <= 0 || height <= 0) return f;
  // The products are taken in long. For a 1920 by 1080 window, 5760 exceeds 4320, so height limits
  // the frame, giving 1440 by 1080 at x 240.
  if (static_cast<long>(width) * 3 <= static_cast<long>(height) * 4) {
    f.width = width;
    f.height = static_cast<int>(static_cast<long>(width) * 3 / 4);
  } else {
    f.height = height;
    f.width = static_cast<int>(static_cast<long>(height) * 4 / 3);
  }
  // An odd leftover puts the extra pixel on the right or bottom.
  f.x = (width - f.width) / 2;
  f.y = (height - f.height) / 2;
  return f;
}

int ScaleToFit(int desktop_width, int desktop_height) {
  // Title bar and borders of the window manager.
  constexpr int kDecorationWidth = 16, kDecorationHeight = 64;
  const int across = (desktop_width - kDecorationWidth) / kScaleWidth;
  // For a 1920 by 1080 desktop, across is 1904/320 = 5 and down is 1016/240 = 4, so the scale is
  // 4.
  const int down = (desktop_height - kDecorationHeight) / kScaleHeight;
  return std::max(1, std::min(across, down));
}

Prescale SharpPrescale(int source_width, int source_height, const Frame& frame) {
  Prescale p;
  if (source_width <= 0 || source_height <= 0) return p;
  // This is rounding-up division: a 1440 wide frame from 320 pixels gives 5, which is 1600 pixels
  // and at least the frame's width.
  p.across = std::max(1, (frame.width + source_width - 1) / source_width);
  p.down = std::max(1, (frame.height + source_height - 1) / source_height);
  return p;
}

}  // namespace wren
