/*
 * Keeps the pad picture current by gathering the display's changed rectangles and the overlay's
 * old and new areas, then redrawing each such area from the display and painting the overlay over
 * it, so the overlay always lies on top.
 */
#include "frontends/pad/overlaid_picture.h"

namespace wren {

void OverlaidPicture::Forget() {
  changes_.Forget();
  overlay_.Forget();
}

const std::vector<PixelRect>& OverlaidPicture::Update(const Screen& screen, bool cursor_lit,
                                                      const PadOverlay& overlay, const Palette& colours) {
  if (colours != colours_) {
    colours_ = colours;
    // Another palette changes every pixel, so both trackers start over and the next areas cover
    // everything.
    Forget();
  }
  const std::vector<PixelRect>& changed = changes_.Update(screen, cursor_lit);
  areas_.assign(changed.begin(), changed.end());
  // Where the overlay was on another display may lie beyond this one's picture.
  const PixelRect whole{0, 0, PictureWidth(screen), PictureHeight(screen)};
  for (const PixelRect& area : overlay_.Update(overlay, screen)) {
    const PixelRect inside = Overlap(area, whole);
    if (!inside.empty()) areas_.push_back(inside);
  }
  for (const PixelRect& area : areas_) {
    RenderRgbArea(screen, area, cursor_lit, picture_, colours_);
    PaintOverlay(overlay, screen, area, picture_);
  }
  return areas_;
}

}  // namespace wren
