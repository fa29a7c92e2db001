// The window's picture drawn on the processor, for machines whose "accelerated" renderer is itself
// a processor pretending to be a GPU: the same look as the renderer's two passes (every pixel first
// copied a whole number of times by SharpPrescale, then the result smoothed down to the frame) in
// one pass straight into the window's memory, with black bars around the 4:3 frame. A part of the
// picture that changed is drawn again on its own (Covering, ScaleArea).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "frontends/picture/window_layout.h"
#include "platform/render.h"

namespace wren {

class SharpScaler {
 public:
  // Fills `width` x `height` pixels of 0xRRGGBB at `out` (rows `pitch` pixels apart): `picture`
  // in `frame`, black elsewhere. An empty picture leaves it all black.
  void Scale(const RgbImage& picture, const Frame& frame, uint32_t* out, int pitch, int width, int height);

  // The window pixels (within the frame) whose colours come from the picture's pixels in `area`:
  // all that must be drawn again when only those changed. Empty for an empty picture or area.
  PixelRect Covering(const RgbImage& picture, const Frame& frame, const PixelRect& area);

  // Draws the window pixels of `area` (a part of the frame) as Scale does, and no others.
  void ScaleArea(const RgbImage& picture, const Frame& frame, uint32_t* out, int pitch,
                 const PixelRect& area);

  // Where one output pixel along an axis takes its colour from: source pixels `a` and `b`, with
  // `b` weighing `weight`/256 (0 when the pixel lies wholly inside one source pixel).
  struct Tap {
    int a = 0, b = 0;
    uint32_t weight = 0;
  };
  // The taps of `size` output pixels from `source` pixels first copied `copies` times each.
  static std::vector<Tap> Taps(int source, int copies, int size);

 private:
  bool PrepareTaps(const RgbImage& picture, const Frame& frame);  // false: nothing to draw
  const uint32_t* ScaledRow(const RgbImage& picture, int row, int from, int to);

  int scaled_rows_[2] = {-1, -1};
  std::vector<uint32_t> scaled_[2];
  std::vector<Tap> across_, down_;
  std::array<int, 4> taps_for_{};  // picture width and height, frame width and height
};

}  // namespace wren
