#include "platform/render.h"

#include "platform/font.h"

namespace wren {

void RenderRgb(const Screen& screen, RgbImage& image) {
  if (screen.graphics()) {
    image.width = screen.width();
    image.height = screen.height();
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    const uint32_t* colours = screen.kind() == DisplayKind::Course ? palette::kCourse : palette::kTitle;
    const auto& source = screen.pixels();
    for (size_t i = 0; i < source.size(); ++i) image.pixels[i] = colours[source[i]];
    return;
  }
  image.width = screen.columns() * 8;
  image.height = screen.rows() * 16;
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  for (int row = 1; row <= screen.rows(); ++row) {
    for (int column = 1; column <= screen.columns(); ++column) {
      const unsigned char* glyph = font::kGlyphs16[screen.Char(row, column)];
      for (int dy = 0; dy < 16; ++dy) {
        uint32_t* out =
            &image.pixels[static_cast<size_t>((row - 1) * 16 + dy) * image.width + (column - 1) * 8];
        for (int dx = 0; dx < 8; ++dx)
          out[dx] = (glyph[dy] & (0x80 >> dx)) ? palette::kTextInk : palette::kTextPaper;
      }
    }
  }
}

}  // namespace wren
