// Glyphs of code page 437 from the VGA console fonts, baked in at build time.
#pragma once

namespace wren::font {
extern const unsigned char kGlyphs8[256][8];    // the 8x8 cells of the graphics displays
extern const unsigned char kGlyphs16[256][16];  // the 8x16 cells of the text display
}  // namespace wren::font
