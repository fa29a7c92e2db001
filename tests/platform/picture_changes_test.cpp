// Frames drawn in pieces: only the parts of the picture the display's memory says changed.
#include "platform/picture_changes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "shell/title_screen.h"
#include "support/harness.h"
#include "support/scripted_player.h"

namespace wren {

void PrintTo(const PixelRect& r, std::ostream* out) {
  *out << r.width << "x" << r.height << " at " << r.x << "," << r.y;
}

namespace {

using test::Harness;

std::vector<PixelRect> Rects(std::initializer_list<PixelRect> rectangles) {
  return rectangles;
}

long AreaOf(const std::vector<PixelRect>& rectangles) {
  long area = 0;
  for (const PixelRect& r : rectangles) area += static_cast<long>(r.width) * r.height;
  return area;
}

RgbImage FullPicture(const Screen& screen, bool cursor_lit) {
  RgbImage image;
  RenderRgbArea(screen, {0, 0, PictureWidth(screen), PictureHeight(screen)}, cursor_lit, image);
  return image;
}

// A whole game, frame by frame: the picture kept up to date from the changed parts alone is at
// every frame the picture drawn afresh, blinking cursor included; and the title's moving ball,
// the questions' cursor and the strokes change only a small part of it.
TEST(PictureChanges, PiecesAddUpToTheWholePictureThroughAWholeGame) {
  PictureChanges changes;
  RgbImage kept;
  long frames = 0, wrong_frames = 0, unchanged_frames = 0, small_frames = 0;
  DisplayKind last_kind = DisplayKind::Text;
  const bool played = test::PlayScripted(test::TwoPlayerGameKeys(), [&](const Screen& screen, bool lit) {
    const std::vector<PixelRect>& rectangles = changes.Update(screen, lit);
    for (const PixelRect& r : rectangles) RenderRgbArea(screen, r, lit, kept);
    ++frames;
    if (kept.pixels != FullPicture(screen, lit).pixels) ++wrong_frames;
    if (frames > 1 && screen.kind() != last_kind) {
      EXPECT_EQ(AreaOf(rectangles), static_cast<long>(kept.width) * kept.height) << "frame " << frames;
    }
    if (rectangles.empty()) ++unchanged_frames;
    const long whole = static_cast<long>(kept.width) * kept.height;
    if (!rectangles.empty() && AreaOf(rectangles) * 50 <= whole) ++small_frames;
    last_kind = screen.kind();
  });
  EXPECT_TRUE(played);
  EXPECT_GT(frames, 300);
  EXPECT_EQ(wrong_frames, 0);
  // The title's ball and every blink of a question's cursor is a change of at most 2 % of the picture.
  EXPECT_GT(small_frames, test::ScriptedPlayer::kTitlePolls);
  EXPECT_GT(unchanged_frames, 0);
}

TEST(PictureChanges, TheCursorsBlinkIsAChangeOfItsCellAlone) {
  Harness h;
  Screen screen(DisplayKind::Text);
  screen.PutChar(3, 5, 'A');
  screen.ShowCursor({3, 6});
  PictureChanges changes;
  changes.Update(screen, false);
  EXPECT_TRUE(changes.Update(screen, false).empty());
  const PixelRect cell = CellArea(screen, {3, 6});
  EXPECT_EQ(changes.Update(screen, true), Rects({cell}));
  EXPECT_TRUE(changes.Update(screen, true).empty());
  EXPECT_EQ(changes.Update(screen, false), Rects({cell}));
  // Moved by a typed letter: the letter's cell and the cursor's new one, side by side.
  changes.Update(screen, true);
  screen.PutChar(3, 6, 'B');
  screen.ShowCursor({3, 7});
  EXPECT_EQ(changes.Update(screen, true), Rects({{cell.x, cell.y, 16, cell.height}}));
}

TEST(PictureChanges, TheTitlesBallChangesTheCellsUnderItsOldAndNewPlace) {
  Harness h;
  Console& c = h.console;
  c.SelectDisplay(DisplayKind::Title);
  h.game.BallSprite = kBallSprite;
  DrawTitleScreen(h.game);
  PictureChanges changes;
  EXPECT_EQ(changes.Update(c.screen(), false), Rects({{0, 0, 640, 200}}));
  c.PutSprite(20, 30, h.game.BallSprite);
  changes.Update(c.screen(), false);
  c.PutSprite(20, 30, h.game.BallSprite);
  c.PutSprite(21, 31, h.game.BallSprite);
  // Pixel rows 30..34 and columns 20..36 lie in the character cells of rows 4 and 5, columns 3..5.
  EXPECT_EQ(changes.Update(c.screen(), false), Rects({{16, 24, 24, 16}}));
  changes.Forget();
  EXPECT_EQ(changes.Update(c.screen(), false), Rects({{0, 0, 640, 200}}));
}

TEST(Render, ThePictureDumpsNeverShowTheCursor) {
  Screen screen(DisplayKind::Text);
  screen.ShowCursor({1, 1});
  RgbImage dump;
  RenderRgb(screen, dump);
  EXPECT_EQ(dump.pixels, FullPicture(screen, false).pixels);
  const RgbImage lit = FullPicture(screen, true);
  // The underline: two scan lines near the bottom of the 8 x 16 cell, in the text's colour.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool underline = x < 8 && (y == 13 || y == 14);
      EXPECT_EQ(lit.pixels[static_cast<size_t>(y) * lit.width + x], underline ? palette::kTextInk : 0u)
          << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace wren
