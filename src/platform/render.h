// Turns the active display into RGB pixels as the monitor of the time showed it: the two graphics
// displays at their own size, the text display as 80 x 25 cells of 8 x 16.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/screen.h"

namespace wren {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row
};

// A rectangle of a picture, in its pixels.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect&) const = default;
};

namespace palette {
constexpr uint32_t kTitle[2] = {0x000000, 0xFFFFFF};
constexpr uint32_t kCourse[4] = {0x5555FF, 0x55FF55, 0xFF5555, 0xFFFF55};
constexpr uint32_t kTextInk = 0xAAAAAA;
constexpr uint32_t kTextPaper = 0x000000;
}  // namespace palette

// The picture's size: 640 x 200 (title), 320 x 200 (course), 640 x 400 (text).
int PictureWidth(const Screen& screen);
int PictureHeight(const Screen& screen);
// Where a text cell lies in the picture (8 x 8 on the graphics displays, 8 x 16 on the text one).
PixelRect CellArea(const Screen& screen, TextCell cell);

// The whole display, as the picture dumps show it: without the text cursor.
void RenderRgb(const Screen& screen, RgbImage& image);

// What a frontend shows, drawn only within `area` of `image`, which keeps the rest: the display,
// with the text cursor (an underline in its cell) when the screen shows one and `cursor_lit` says
// its blink is on. The image is resized to the picture first when it is not that size.
void RenderRgbArea(const Screen& screen, const PixelRect& area, bool cursor_lit, RgbImage& image);

}  // namespace wren
