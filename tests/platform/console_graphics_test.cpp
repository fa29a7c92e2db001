// Lines, boxes and sprites on the two graphics displays.
#include <gtest/gtest.h>

#include "shell/title_screen.h"
#include "support/harness.h"

namespace wren {
namespace {

using test::Harness;

// Collects pixels from x = from through x = to inclusive, so 100..115 yields 16 values to set
// against the 16-entry expected rows.
std::vector<int> RowOfPixels(const Screen& s, int y, int from, int to) {
  std::vector<int> row;
  for (int x = from; x <= to; ++x) row.push_back(s.Pixel(x, y));
  return row;
}

// On the title display the ball spans four rows, 50 to 53, and row 54 is left at 0. Only colours 0
// and 1 appear in its rows.
TEST(ConsoleGraphics, TheBallIs16PixelsWideOnTheTitleDisplay) {
  Harness h;
  h.console.SelectDisplay(DisplayKind::Title);
  h.console.PutSprite(100, 50, kBallSprite, SpriteAction::Pset);
  const Screen& s = h.console.screen();
  const std::vector<int> narrow = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0};
  const std::vector<int> wide = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(RowOfPixels(s, 50, 100, 115), narrow);
  EXPECT_EQ(RowOfPixels(s, 51, 100, 115), wide);
  EXPECT_EQ(RowOfPixels(s, 52, 100, 115), wide);
  EXPECT_EQ(RowOfPixels(s, 53, 100, 115), narrow);
  EXPECT_EQ(s.Pixel(100, 54), 0);
}

// On the course display the same sprite is half as wide, 8 pixels, and its lit pixels take colour
// 3.
TEST(ConsoleGraphics, TheBallIs8PixelsWideInColourOnTheCourseDisplay) {
  Harness h;
  h.console.SelectDisplay(DisplayKind::Course);
  h.console.PutSprite(80, 40, kBallSprite, SpriteAction::Pset);
  const Screen& s = h.console.screen();
  EXPECT_EQ(RowOfPixels(s, 40, 80, 87), (std::vector<int>{0, 0, 3, 3, 3, 3, 3, 0}));
  EXPECT_EQ(RowOfPixels(s, 41, 80, 87), (std::vector<int>{0, 3, 3, 3, 3, 3, 3, 3}));
  EXPECT_EQ(RowOfPixels(s, 43, 80, 87), (std::vector<int>{0, 0, 3, 3, 3, 3, 3, 0}));
}

// The line and box put lit pixels under the ball first, so a second XOR must give back the drawn
// pixels under it, not just restore zeros.
TEST(ConsoleGraphics, XorTwiceRestoresTheScreenOnBothDisplays) {
  for (DisplayKind kind : {DisplayKind::Title, DisplayKind::Course}) {
    Harness h;
    Console& c = h.console;
    c.SelectDisplay(kind);
    c.Line(0, 0, 200, 100);
    c.FilledBox(50, 20, 70, 30, 2);
    const std::vector<uint8_t> before = c.screen().pixels();
    c.PutSprite(60, 25, kBallSprite, SpriteAction::Xor);
    EXPECT_NE(c.screen().pixels(), before);
    c.PutSprite(60, 25, kBallSprite, SpriteAction::Xor);
    EXPECT_EQ(c.screen().pixels(), before);
  }
}

// The box fills the area with colour 1 first. PSET then writes the blank sprite's zeros over the 8
// by 4 block at (8, 4), and column 16, just outside the sprite, keeps its 1.
TEST(ConsoleGraphics, PsetOfTheBlankSpriteErasesTheBall) {
  Harness h;
  Console& c = h.console;
  c.SelectDisplay(DisplayKind::Course);
  c.FilledBox(0, 0, 20, 20, 1);
  c.PutSprite(8, 4, kBlankSprite, SpriteAction::Pset);
  for (int y = 4; y < 8; ++y) {
    EXPECT_EQ(RowOfPixels(c.screen(), y, 8, 15), std::vector<int>(8, 0));
  }
  EXPECT_EQ(c.screen().Pixel(16, 4), 1);
}

// Over background 1, OR gives 3|1=3, 2|1=3, 1|1=1 and 0|1=1. AND gives 3&1=1, 2&1=0, 1&1=1 and
// 0&1=0. PRESET ignores the background and writes each colour inverted, so 3, 2, 1, 0 become 0, 1,
// 2, 3.
TEST(ConsoleGraphics, PresetOrAndAndCombineTheBits) {
  Harness h;
  Console& c = h.console;
  c.SelectDisplay(DisplayKind::Course);
  const Sprite stripes = {16, 1, static_cast<int16_t>(0x1BE4), 0, 0, 0};  // bytes E4 1B: 3 2 1 0 0 1 2 3
  c.FilledBox(0, 0, 7, 3, 1);
  c.PutSprite(0, 0, stripes, SpriteAction::Or);
  EXPECT_EQ(RowOfPixels(c.screen(), 0, 0, 7), (std::vector<int>{3, 3, 1, 1, 1, 1, 3, 3}));
  c.PutSprite(0, 1, stripes, SpriteAction::And);
  EXPECT_EQ(RowOfPixels(c.screen(), 1, 0, 7), (std::vector<int>{1, 0, 1, 0, 0, 1, 0, 1}));
  c.PutSprite(0, 2, stripes, SpriteAction::Preset);
  EXPECT_EQ(RowOfPixels(c.screen(), 2, 0, 7), (std::vector<int>{0, 1, 2, 3, 3, 2, 1, 0}));
}

// The ball put at x = 316 runs to x = 323. Only columns up to 319 are kept, and its first row
// there reads 0, 0, 3 as in the course-display test.
TEST(ConsoleGraphics, DrawingOffTheScreenIsClipped) {
  Harness h;
  Console& c = h.console;
  c.SelectDisplay(DisplayKind::Course);
  c.FilledBox(-16, -8, 3, 1, 2);
  c.FilledBox(312, 196, 330, 210, 2);
  c.PutSprite(316, 198, kBallSprite, SpriteAction::Pset);
  c.Line(-50, 5, 400, 5);
  EXPECT_EQ(c.screen().Pixel(0, 0), 2);
  EXPECT_EQ(c.screen().Pixel(312, 196), 2);
  EXPECT_EQ(c.screen().Pixel(317, 198), 0);  // the ball's own clear pixel, put with PSET
  EXPECT_EQ(c.screen().Pixel(318, 198), 3);
  EXPECT_EQ(c.screen().Pixel(319, 5), 3);
}

// The line is drawn upward, from y = 108 to y = 85, and both end rows are lit while row 84 stays
// 0.
TEST(ConsoleGraphics, LinesIncludeBothEndsAndUseTheHighestColourByDefault) {
  Harness h;
  Console& c = h.console;
  c.SelectDisplay(DisplayKind::Title);
  c.Line(300, 108, 300, 85);
  EXPECT_EQ(c.screen().Pixel(300, 108), 1);
  EXPECT_EQ(c.screen().Pixel(300, 85), 1);
  EXPECT_EQ(c.screen().Pixel(300, 84), 0);
  c.Line(10, 10, 13, 12, 1);
  EXPECT_EQ(c.screen().Pixel(13, 12), 1);
}

// Rounding half to even would give pixel (2, 2), so lighting (3, 3) shows that 2.5 rounds up to 3.
TEST(ConsoleGraphics, CoordinatesAreRoundedHalvesAwayFromZero) {
  Harness h;
  Console& c = h.console;
  c.SelectDisplay(DisplayKind::Course);
  c.FilledBox(2.5, 2.5, 2.5, 2.5, 1);  // the pixel (3, 3)
  EXPECT_EQ(c.screen().Pixel(3, 3), 1);
  EXPECT_EQ(c.screen().Pixel(2, 2), 0);
}

}  // namespace
}  // namespace wren
