/*
 * Paint updates the overlaid picture, then takes one of two paths: when the window's size differs
 * from the last Paint, it scales the whole picture and the black bars into the window; otherwise
 * it redraws only the window rectangles covering the picture's changed areas. Forget makes the
 * next Paint take the first path.
 */
#include "frontends/picture/processor_painter.h"

#include "frontends/picture/window_layout.h"

namespace wren {

void ProcessorPainter::Forget() {
  picture_.Forget();
  // With -1 stored, the next Paint finds the size unequal and draws everything.
  width_ = height_ = -1;
}

const std::vector<PixelRect>& ProcessorPainter::Paint(const Screen& screen, bool cursor_lit,
                                                      const WindowPixels& window, const PadOverlay& overlay,
                                                      const Palette& colours) {
  // The same vector is cleared and returned by reference, so it holds only this Paint's
  // rectangles.
  drawn_.clear();
  if (window.width != width_ || window.height != height_) picture_.Forget();
  const std::vector<PixelRect>& changed = picture_.Update(screen, cursor_lit, overlay, colours);
  const RgbImage& picture = picture_.picture();
  const Frame frame = FitFourByThree(window.width, window.height);
  // The full path ignores the changed list and reports the whole window as one rectangle.
  if (window.width != width_ || window.height != height_) {
    width_ = window.width;
    height_ = window.height;
    scaler_.Scale(picture, frame, window.pixels, window.pitch, window.width, window.height);
    drawn_.push_back({0, 0, window.width, window.height});
    return drawn_;
  }
  for (const PixelRect& area : changed) {
    // A changed picture area spreads to every window pixel whose taps read it; an empty result
    // draws nothing.
    const PixelRect covering = scaler_.Covering(picture, frame, area);
    if (covering.empty()) continue;
    scaler_.ScaleArea(picture, frame, window.pixels, window.pitch, covering);
    drawn_.push_back(covering);
  }
  return drawn_;
}

}  // namespace wren
