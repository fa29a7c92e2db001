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

namespace palette {
constexpr uint32_t kTitle[2] = {0x000000, 0xFFFFFF};
constexpr uint32_t kCourse[4] = {0x5555FF, 0x55FF55, 0xFF5555, 0xFFFF55};
constexpr uint32_t kTextInk = 0xAAAAAA;
constexpr uint32_t kTextPaper = 0x000000;
}  // namespace palette

void RenderRgb(const Screen& screen, RgbImage& image);

}  // namespace wren
