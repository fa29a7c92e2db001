/*
 * Screen keeps one character per text cell on every display and, on the two graphics displays, one
 * colour number per pixel. Every drawing call clips to the display and masks colours with
 * colour_mask_ (1 on the title, 3 on the course), so stored pixels stay within the display's
 * colours. PutChar and ScrollUp keep both memories in step on graphics displays. Reset sets the
 * sizes for a kind and clears both memories.
 */
#include "platform/screen.h"

#include <algorithm>
#include <cstdlib>

#include "platform/font.h"

namespace wren {

void Screen::Reset(DisplayKind kind) {
  kind_ = kind;
  switch (kind) {
    case DisplayKind::Title:
      // Both graphics displays use 8-pixel cells: 640 / 8 = 80 columns on the title, 320 / 8 = 40
      // on the course, 25 rows of 8 = 200 lines.
      width_ = 640, height_ = 200, columns_ = 80, colour_mask_ = 1;
      break;
    case DisplayKind::Course:
      width_ = 320, height_ = 200, columns_ = 40, colour_mask_ = 3;
      break;
    case DisplayKind::Text:
      // With no pixels, every pixel call on the text display falls outside the bounds and does
      // nothing.
      width_ = 0, height_ = 0, columns_ = 80, colour_mask_ = 0;
      break;
  }
  rows_ = 25;
  scrolls_ = 0;
  cursor_.reset();
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);
  chars_.assign(static_cast<size_t>(columns_) * rows_, ' ');
}

// Unlike Reset, the cursor and the scroll count are kept.
void Screen::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  std::fill(chars_.begin(), chars_.end(), ' ');
}

uint8_t Screen::Pixel(int x, int y) const {
  // Off-screen reads give colour 0.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Screen::SetPixel(int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Masked to the display's colours: 6 is stored as 2 on the course and as 0 on the title.
  pixels_[static_cast<size_t>(y) * width_ + x] = colour & colour_mask_;
}

uint8_t Screen::Char(int row, int column) const {
  // Cells off the display read as blank.
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return ' ';
  return chars_[static_cast<size_t>(row - 1) * columns_ + (column - 1)];
}

void Screen::PutChar(int row, int column, uint8_t ch) {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return;
  chars_[static_cast<size_t>(row - 1) * columns_ + (column - 1)] = ch;
  if (!graphics()) return;
  // The cell's top left pixel: row 25, column 80 of the title starts at (632, 192). Clear bits are
  // written as 0, so the glyph replaces whatever was under it.
  const int x0 = (column - 1) * 8, y0 = (row - 1) * 8;
  for (int dy = 0; dy < 8; ++dy) {
    const unsigned bits = font::kGlyphs8[ch][dy];
    for (int dx = 0; dx < 8; ++dx) SetPixel(x0 + dx, y0 + dy, (bits & (0x80 >> dx)) ? ink() : 0);
  }
}

void Screen::ScrollUp() {
  ++scrolls_;
  std::move(chars_.begin() + columns_, chars_.end(), chars_.begin());
  std::fill(chars_.end() - columns_, chars_.end(), ' ');
  if (graphics()) {
    // One text row is 8 pixel lines.
    const size_t band = static_cast<size_t>(width_) * 8;
    std::move(pixels_.begin() + band, pixels_.end(), pixels_.begin());
    std::fill(pixels_.end() - band, pixels_.end(), 0);
  }
}

void Screen::Line(int x1, int y1, int x2, int y2, uint8_t colour) {
  // Bresenham: every pixel between the two end points, both included.
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    SetPixel(x1, y1, colour);
    // The end point is checked after it is drawn, so both ends are included, and equal ends draw
    // one pixel.
    if (x1 == x2 && y1 == y2) return;
    const int twice = 2 * error;
    // Both steps can be taken in one pass, which moves diagonally.
    if (twice >= dy) error += dy, x1 += sx;
    if (twice <= dx) error += dx, y1 += sy;
  }
}

void Screen::FilledBox(int x1, int y1, int x2, int y2, uint8_t colour) {
  if (!graphics()) return;
  // Corners come in any order and are clamped to the screen: x from -5 to 3 fills columns 0 to 3.
  const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), width_ - 1);
  const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), height_ - 1);
  const uint8_t value = colour & colour_mask_;
  for (int y = top; y <= bottom; ++y) {
    std::fill_n(pixels_.begin() + static_cast<size_t>(y) * width_ + left, std::max(right - left + 1, 0),
                value);
  }
}

void Screen::PutSprite(int x, int y, std::span<const int16_t> image, SpriteAction action) {
  if (!graphics() || image.size() < 2) return;
  // Course pixels take 2 bits each, title pixels 1.
  const int bits_per_pixel = kind_ == DisplayKind::Course ? 2 : 1;
  const int width_bits = image[0], height = image[1];
  if (width_bits <= 0 || height <= 0) return;
  // Rows are padded to whole bytes: 10 bits take 2 bytes, and 16 bits hold 8 course pixels.
  const int bytes_per_row = (width_bits + 7) / 8;
  const int pixels_per_row = width_bits / bits_per_pixel;
  const size_t available = (image.size() - 2) * 2;
  auto image_byte = [&](size_t index) -> unsigned {
    // Bytes past the end of the data read as 0, so a short image draws colour 0.
    if (index >= available) return 0;
    const auto word = static_cast<uint16_t>(image[2 + index / 2]);
    return (index % 2 == 0) ? (word & 0xFF) : (word >> 8);
  };
  for (int row = 0; row < height; ++row) {
    for (int p = 0; p < pixels_per_row; ++p) {
      const int bit = p * bits_per_pixel;
      const unsigned byte = image_byte(static_cast<size_t>(row) * bytes_per_row + bit / 8);
      // The leftmost pixel sits in the high bits: on the course, pixel 0 has shift 6 and pixel 1
      // has shift 4.
      const int shift = 8 - bits_per_pixel - bit % 8;
      const uint8_t value = (byte >> shift) & colour_mask_;
      const int px = x + p, py = y + row;
      if (px < 0 || py < 0 || px >= width_ || py >= height_) continue;
      uint8_t& screen = pixels_[static_cast<size_t>(py) * width_ + px];
      switch (action) {
        case SpriteAction::Xor:
          // Drawing the same sprite twice with Xor restores what was there.
          screen ^= value;
          break;
        case SpriteAction::Pset:
          screen = value;
          break;
        case SpriteAction::Preset:
          // The value's complement within the display's colours: 1 becomes 2 on the course.
          screen = ~value & colour_mask_;
          break;
        case SpriteAction::Or:
          screen |= value;
          break;
        case SpriteAction::And:
          screen &= value;
          break;
      }
    }
  }
}

}  // namespace wren
