/*
 * Turns display memory into 0xRRGGBB pixels: graphics displays look up each pixel's colour number
 * in the title colours or the chosen course palette, and the text display draws 8 x 16 glyphs in
 * grey on black. RenderRgbArea clips the wanted rectangle to the picture, redraws only inside it,
 * and lays the cursor's underline over it. CellArea gives cells in the same pixels that
 * PictureChanges reports rectangles in.
 */
#include "platform/render.h"

#include <algorithm>

#include "platform/font.h"

namespace wren {

namespace {

// Text cells are 16 scan lines tall, while graphics displays use the 8 x 8 cells that
// Screen::PutChar draws.
constexpr int kTextCellHeight = 16;

int CellHeight(const Screen& screen) {
  return screen.graphics() ? 8 : kTextCellHeight;
}

// The cursor takes each display's ink: white on the title, the palette's walls colour on the
// course, grey on text.
uint32_t InkColour(const Screen& screen, const Palette& colours) {
  switch (screen.kind()) {
    case DisplayKind::Title:
      return palette::kTitle[1];
    case DisplayKind::Course:
      return colours.course[3];
    case DisplayKind::Text:
      break;
  }
  return palette::kTextInk;
}

void GraphicsArea(const Screen& screen, const PixelRect& area, RgbImage& image, const Palette& shown) {
  const uint32_t* colours = screen.kind() == DisplayKind::Course ? shown.course.data() : palette::kTitle;
  const int width = image.width;
  for (int y = area.y; y < area.y + area.height; ++y) {
    // On graphics displays the image is exactly as wide as the screen, so one index serves both
    // the screen's pixels and the image's.
    const size_t start = static_cast<size_t>(y) * width + area.x;
    const uint8_t* in = screen.pixels().data() + start;
    uint32_t* out = image.pixels.data() + start;
    for (int x = 0; x < area.width; ++x) out[x] = colours[in[x]];
  }
}

void TextArea(const Screen& screen, const PixelRect& area, RgbImage& image) {
  // The area becomes the cells it touches, and cells partly outside it are drawn only where they
  // overlap: x from 4 to 19 covers columns 0 to 2, column 0 from bit 4 to 8 and column 2 from 0 to
  // 4.
  const int first_row = area.y / kTextCellHeight, last_row = (area.y + area.height - 1) / kTextCellHeight;
  const int first_column = area.x / 8, last_column = (area.x + area.width - 1) / 8;
  for (int row = first_row; row <= last_row; ++row) {
    const int top = std::max(area.y, row * kTextCellHeight);
    const int bottom = std::min(area.y + area.height, (row + 1) * kTextCellHeight);
    for (int column = first_column; column <= last_column; ++column) {
      // Screen::Char counts from 1, these rows and columns from 0.
      const unsigned char* glyph = font::kGlyphs16[screen.Char(row + 1, column + 1)];
      const int left = std::max(area.x, column * 8), right = std::min(area.x + area.width, (column + 1) * 8);
      const int from = left - column * 8, to = right - column * 8;
      for (int y = top; y < bottom; ++y) {
        // The glyph's scan line within its cell, 0 to 15; bit 0x80 is the leftmost pixel.
        const unsigned bits = glyph[y - row * kTextCellHeight];
        uint32_t* out = image.pixels.data() + static_cast<size_t>(y) * image.width + column * 8;
        if (from == 0 && to == 8) {
          // The whole cell's row, in a loop of known length the compiler unrolls.
          for (int dx = 0; dx < 8; ++dx)
            out[dx] = (bits & (0x80 >> dx)) ? palette::kTextInk : palette::kTextPaper;
        } else {
          for (int dx = from; dx < to; ++dx)
            out[dx] = (bits & (0x80 >> dx)) ? palette::kTextInk : palette::kTextPaper;
        }
      }
    }
  }
}

// The underline of the classic cursor: the two scan lines above the cell's last one on the text
// display's 16-line cells, the last two of the 8-line cells of the graphics displays.
PixelRect CursorArea(const Screen& screen, TextCell cell) {
  PixelRect r = CellArea(screen, cell);
  const int from = screen.graphics() ? 6 : 13;
  r.y += from;
  r.height = 2;
  return r;
}

}  // namespace

PixelRect Overlap(const PixelRect& a, const PixelRect& b) {
  const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that do not meet give a width or height clamped to 0, so the result reports
  // empty().
  return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

int PictureWidth(const Screen& screen) {
  // The text display has no pixels of its own: 80 columns of 8 give 640, and 25 rows of 16 give
  // 400.
  return screen.graphics() ? screen.width() : screen.columns() * 8;
}

int PictureHeight(const Screen& screen) {
  return screen.graphics() ? screen.height() : screen.rows() * kTextCellHeight;
}

PixelRect CellArea(const Screen& screen, TextCell cell) {
  const int height = CellHeight(screen);
  return {(cell.column - 1) * 8, (cell.row - 1) * height, 8, height};
}

void RenderRgb(const Screen& screen, RgbImage& image, const Palette& colours) {
  RenderRgbArea(screen, {0, 0, PictureWidth(screen), PictureHeight(screen)}, false, image, colours);
}

void RenderRgbArea(const Screen& screen, const PixelRect& wanted, bool cursor_lit, RgbImage& image,
                   const Palette& colours) {
  const PixelRect whole{0, 0, PictureWidth(screen), PictureHeight(screen)};
  // The image is reallocated and cleared only when the picture's size changes; otherwise pixels
  // outside the area keep what earlier calls drew.
  if (image.width != whole.width || image.height != whole.height) {
    image.width = whole.width;
    image.height = whole.height;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
  }
  // Clipping keeps every index below within the screen's and the image's pixels.
  const PixelRect area = Overlap(wanted, whole);
  if (area.empty()) return;
  if (screen.graphics()) {
    GraphicsArea(screen, area, image, colours);
  } else {
    TextArea(screen, area, image);
  }
  if (!cursor_lit || !screen.cursor()) return;
  // The underline is clipped to the area too, so it is drawn only where the area reaches its cell.
  const PixelRect line = Overlap(CursorArea(screen, *screen.cursor()), area);
  const uint32_t ink = InkColour(screen, colours);
  for (int y = line.y; y < line.y + line.height; ++y)
    std::fill_n(image.pixels.begin() + static_cast<size_t>(y) * image.width + line.x, line.width, ink);
}

}  // namespace wren
