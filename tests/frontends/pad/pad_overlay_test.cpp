// The pad player's drawings: where they go on each display, that they draw only where asked, and
// that a picture kept up to date in pieces with them is the whole picture at every frame.
#include "frontends/pad/pad_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "frontends/pad/overlaid_picture.h"
#include "support/scripted_player.h"

namespace wren {
namespace {

PadOverlay Shown(const KeyWait& wait, int strength = 5) {
  PadOverlay overlay;
  overlay.shown = true;
  overlay.wait = wait.kind;
  overlay.strength = strength;
  if (wait.kind == WaitKind::Answer) overlay.keyboard = OnScreenKeyboard(wait.accepts);
  return overlay;
}

RgbImage Picture(const Screen& screen) {
  RgbImage image;
  RenderRgb(screen, image);
  return image;
}

long Count(const RgbImage& image, const PixelRect& r, uint32_t colour) {
  long n = 0;
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x)
      n += image.pixels[static_cast<size_t>(y) * image.width + x] == colour;
  return n;
}

TEST(PadOverlay, DrawsOnlyWhileAPadIsInUseAndOnlyTheStrengthOrTheKeyboard) {
  const Screen course(DisplayKind::Course);
  EXPECT_TRUE(OverlayArea(PadOverlay{}, course).empty());
  PadOverlay unused = Shown(KeyWait::Aim());
  unused.shown = false;
  EXPECT_TRUE(OverlayArea(unused, course).empty());
  for (const KeyWait& wait : {KeyWait::AnyKey(), KeyWait::OneKey("r"), KeyWait::None(), KeyWait::Keyboard()})
    EXPECT_TRUE(OverlayArea(Shown(wait), course).empty());
}

TEST(PadOverlay, TheStrengthIsTheBottomRowOfEveryDisplayWithABlockForEachStep) {
  struct Case {
    DisplayKind kind;
    PixelRect area;
  };
  for (const Case& c :
       {Case{DisplayKind::Course, {0, 192, 320, 8}}, Case{DisplayKind::Title, {0, 192, 640, 8}},
        Case{DisplayKind::Text, {0, 384, 640, 16}}}) {
    const Screen screen(c.kind);
    for (int strength : {1, 7, 10}) {
      const PadOverlay overlay = Shown(KeyWait::Aim(), strength);
      EXPECT_EQ(OverlayArea(overlay, screen), c.area);
      RgbImage image = Picture(screen);
      PaintOverlay(overlay, screen, c.area, image);
      // Each block is a whole cell in the strength's yellow, after "STRENGTH" (columns 1..9).
      const int cell_width = c.area.width / 40, cell_height = c.area.height;
      const long per_block = static_cast<long>(cell_width) * cell_height;
      EXPECT_EQ(Count(image, {10 * cell_width, c.area.y, 10 * cell_width, cell_height}, 0xFFFF55),
                strength * per_block)
          << strength;
    }
  }
}

TEST(PadOverlay, TheKeyboardStaysClearOfTheAnswerBeingTyped) {
  Screen text(DisplayKind::Text);
  const PadOverlay overlay = Shown(KeyWait::Answer());  // five rows of caps: eight rows in all
  EXPECT_EQ(OverlayArea(overlay, text), (PixelRect{48, 17 * 16, 34 * 16, 8 * 16}));
  text.ShowCursor({17, 20});
  EXPECT_EQ(OverlayArea(overlay, text).y, 17 * 16);
  text.ShowCursor({18, 20});
  EXPECT_EQ(OverlayArea(overlay, text), (PixelRect{48, 0, 34 * 16, 8 * 16}));
  EXPECT_EQ(OverlayArea(Shown(KeyWait::Answer("YN")), text).height, 4 * 16);
}

TEST(PadOverlay, DrawsNothingOutsideTheGivenPart) {
  const Screen text(DisplayKind::Text);
  const PadOverlay overlay = Shown(KeyWait::Answer());
  const RgbImage plain = Picture(text);
  const PixelRect part{100, 300, 50, 40};
  RgbImage image = plain;
  PaintOverlay(overlay, text, part, image);
  long inside = 0, outside = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const size_t i = static_cast<size_t>(y) * image.width + x;
      const bool in = Overlap(part, {x, y, 1, 1}) == PixelRect{x, y, 1, 1};
      if (image.pixels[i] != plain.pixels[i]) ++(in ? inside : outside);
    }
  EXPECT_GT(inside, 0);
  EXPECT_EQ(outside, 0);
}

// Through a whole game, the overlay changing as a pad player's would: after every frame the picture
// kept in pieces is the display with the whole overlay over it, and what changed lies in the parts
// reported.
TEST(OverlaidPicture, KeptInPiecesItIsTheWholePictureAtEveryFrame) {
  OverlaidPicture kept;
  long frames = 0, wrong = 0, unreported = 0;
  int step = 0;
  const bool played = test::PlayScripted(test::TwoPlayerGameKeys(), [&](const Screen& screen, bool lit) {
    ++step;
    // The strength on the course, the keyboard on the text display, moving now and then; hidden for a while.
    PadOverlay overlay = screen.kind() == DisplayKind::Course ? Shown(KeyWait::Aim(), 1 + step / 7 % 10)
                                                              : Shown(KeyWait::Answer());
    for (int i = 0; i < step / 5 % 13; ++i) overlay.keyboard.Move(PadDirection::Right);
    overlay.shown = step / 40 % 3 != 0;
    const RgbImage before = kept.picture();
    const std::vector<PixelRect> changed = kept.Update(screen, lit, overlay, kClassicPalette);
    RgbImage whole;
    RenderRgbArea(screen, {0, 0, PictureWidth(screen), PictureHeight(screen)}, lit, whole);
    PaintOverlay(overlay, screen, {0, 0, whole.width, whole.height}, whole);
    ++frames;
    if (whole.pixels != kept.picture().pixels) ++wrong;
    if (before.width != whole.width || before.height != whole.height) return;
    for (int y = 0; y < whole.height; ++y)
      for (int x = 0; x < whole.width; ++x) {
        const size_t i = static_cast<size_t>(y) * whole.width + x;
        const bool reported = std::any_of(changed.begin(), changed.end(), [&](const PixelRect& r) {
          return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
        });
        if (before.pixels[i] != whole.pixels[i] && !reported) ++unreported;
      }
  });
  EXPECT_TRUE(played);
  EXPECT_GT(frames, 100);
  EXPECT_EQ(wrong, 0) << "of " << frames << " frames";
  EXPECT_EQ(unreported, 0);
}

TEST(OverlaidPicture, AnotherPaletteDrawsEverythingAgain) {
  Screen course(DisplayKind::Course);
  course.FilledBox(0, 0, 7, 3, 1);
  OverlaidPicture kept;
  kept.Update(course, false, {}, kClassicPalette);
  EXPECT_TRUE(kept.Update(course, false, {}, kClassicPalette).empty());
  EXPECT_EQ(kept.Update(course, false, {}, kClearPalette), std::vector<PixelRect>({{0, 0, 320, 200}}));
  EXPECT_EQ(kept.picture().pixels.front(), palette::kClearCourse[1]);
}

}  // namespace
}  // namespace wren
