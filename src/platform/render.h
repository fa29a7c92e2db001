// Turns the active display into RGB pixels as the monitor of the time showed it: the two graphics
// displays at their own size, the text display as 80 x 25 cells of 8 x 16.
#pragma once

#include <array>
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
// The course in colours that eyes without red or green cones tell apart as well: the cup cyan
// instead of green, the putter marker dark red instead of light red; the green, the walls and the
// ball as they were. All four are still of the period's sixteen colours.
constexpr uint32_t kClearCourse[4] = {0x5555FF, 0x55FFFF, 0xAA0000, 0xFFFF55};
}  // namespace palette

// The colours of the course display's four colours (0 the green, 1 the cup, 2 the putter marker, 3
// the walls and the ball). The title and the text display are black and white, and grey on black,
// in every palette.
struct Palette {
  std::array<uint32_t, 4> course;
  bool operator==(const Palette& other) const = default;
};
// As the game was always shown; the pictures of the tests and dumps are drawn in it.
constexpr Palette kClassicPalette{
    {palette::kCourse[0], palette::kCourse[1], palette::kCourse[2], palette::kCourse[3]}};
constexpr Palette kClearPalette{
    {palette::kClearCourse[0], palette::kClearCourse[1], palette::kClearCourse[2], palette::kClearCourse[3]}};

// The part two rectangles have in common (empty when none).
PixelRect Overlap(const PixelRect& a, const PixelRect& b);

// The picture's size: 640 x 200 (title), 320 x 200 (course), 640 x 400 (text).
int PictureWidth(const Screen& screen);
int PictureHeight(const Screen& screen);
// Where a text cell lies in the picture (8 x 8 on the graphics displays, 8 x 16 on the text one).
PixelRect CellArea(const Screen& screen, TextCell cell);

// The whole display, as the picture dumps show it: without the text cursor.
void RenderRgb(const Screen& screen, RgbImage& image, const Palette& colours = kClassicPalette);

// What a frontend shows, drawn only within `area` of `image`, which keeps the rest: the display,
// with the text cursor (an underline in its cell) when the screen shows one and `cursor_lit` says
// its blink is on. The image is resized to the picture first when it is not that size.
void RenderRgbArea(const Screen& screen, const PixelRect& area, bool cursor_lit, RgbImage& image,
                   const Palette& colours = kClassicPalette);

}  // namespace wren
