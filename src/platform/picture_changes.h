// What changed in the picture of the active display since a frontend last showed it, told from the
// display's memory, so that a frame costs what changed: the title's moving ball is a few character
// cells, not the whole window. Knows nothing of any frontend.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render.h"
#include "platform/screen.h"

namespace wren {

class PictureChanges {
 public:
  // Compares the display, with its text cursor as drawn when `cursor_lit`, with what the last call
  // saw. Returns the rectangles of the picture (in RenderRgbArea's pixels, whole character cells)
  // that differ: none when nothing changed; the whole picture on the first call, after Forget()
  // and when another display was selected.
  const std::vector<PixelRect>& Update(const Screen& screen, bool cursor_lit);

  // The next Update reports the whole picture (what was shown is lost: a new window surface...).
  void Forget() { known_ = false; }

 private:
  void MarkGraphics(const Screen& screen);
  void MarkText(const Screen& screen);
  void Mark(const Screen& screen, TextCell cell);
  void CollectRectangles(const Screen& screen);

  bool known_ = false;
  DisplayKind kind_ = DisplayKind::Text;
  std::vector<uint8_t> pixels_, chars_;  // as last seen
  std::optional<TextCell> lit_cursor_;   // the cursor cell drawn last, if it was
  std::vector<uint8_t> dirty_;           // one per character cell, row by row
  bool any_dirty_ = false;
  std::vector<PixelRect> rectangles_;
};

}  // namespace wren
