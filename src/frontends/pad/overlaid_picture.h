// The picture a frontend shows: the display in its palette with the pad player's overlay over it,
// kept up to date by the parts that changed (in the display's memory, in the overlay, or both), so
// that a frame costs what changed. The window draws it on the GPU or the processor, the page on
// its canvas.
#pragma once

#include <vector>

#include "frontends/pad/pad_overlay.h"
#include "platform/picture_changes.h"
#include "platform/render.h"
#include "platform/screen.h"

namespace wren {

class OverlaidPicture {
 public:
  // Brings picture() up to date and returns its rectangles that changed: none when nothing did,
  // the whole picture the first time, after Forget(), for another display or another palette.
  const std::vector<PixelRect>& Update(const Screen& screen, bool cursor_lit, const PadOverlay& overlay,
                                       const Palette& colours);
  const RgbImage& picture() const { return picture_; }

  // The next Update draws everything.
  void Forget();

 private:
  PictureChanges changes_;
  OverlayChanges overlay_;
  RgbImage picture_;
  Palette colours_ = kClassicPalette;
  std::vector<PixelRect> areas_;
};

}  // namespace wren
