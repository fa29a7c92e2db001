#include "frontends/picture/processor_painter.h"

#include "frontends/picture/window_layout.h"

namespace wren {

void ProcessorPainter::Forget() {
  changes_.Forget();
  width_ = height_ = -1;
}

const std::vector<PixelRect>& ProcessorPainter::Paint(const Screen& screen, bool cursor_lit,
                                                      const WindowPixels& window) {
  drawn_.clear();
  if (window.width != width_ || window.height != height_) changes_.Forget();
  const std::vector<PixelRect>& changed = changes_.Update(screen, cursor_lit);
  for (const PixelRect& area : changed) RenderRgbArea(screen, area, cursor_lit, picture_);
  const Frame frame = FitFourByThree(window.width, window.height);
  if (window.width != width_ || window.height != height_) {
    width_ = window.width;
    height_ = window.height;
    scaler_.Scale(picture_, frame, window.pixels, window.pitch, window.width, window.height);
    drawn_.push_back({0, 0, window.width, window.height});
    return drawn_;
  }
  for (const PixelRect& area : changed) {
    const PixelRect covering = scaler_.Covering(picture_, frame, area);
    if (covering.empty()) continue;
    scaler_.ScaleArea(picture_, frame, window.pixels, window.pitch, covering);
    drawn_.push_back(covering);
  }
  return drawn_;
}

}  // namespace wren
