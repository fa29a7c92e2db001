// The picture of the window and the page kept up to date in pieces, on the processor.
#include "frontends/picture/processor_painter.h"

#include <gtest/gtest.h>

#include "support/scripted_player.h"

namespace wren {
namespace {

std::vector<PixelRect> Rects(std::initializer_list<PixelRect> rectangles) {
  return rectangles;
}

bool Inside(const std::vector<PixelRect>& rectangles, int x, int y) {
  for (const PixelRect& r : rectangles)
    if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
  return false;
}

// Through a whole game, in a window whose size is no whole multiple of any display: after every
// frame the window's memory is the full drawing of the frame, and every pixel that changed lies in
// the rectangles reported (the only ones sent to the screen).
TEST(ProcessorPainter, AWindowDrawnInPiecesIsTheWholeDrawingAtEveryFrame) {
  constexpr int kWidth = 703, kHeight = 517;
  std::vector<uint32_t> window(static_cast<size_t>(kWidth) * kHeight, 0x123456);
  ProcessorPainter painter;
  long frames = 0, wrong = 0, unsent = 0, partial = 0;
  const bool played = test::PlayScripted(test::TwoPlayerGameKeys(), [&](const Screen& screen, bool lit) {
    const std::vector<uint32_t> before = window;
    const std::vector<PixelRect>& drawn =
        painter.Paint(screen, lit, {window.data(), kWidth, kWidth, kHeight});
    RgbImage picture;
    RenderRgbArea(screen, {0, 0, PictureWidth(screen), PictureHeight(screen)}, lit, picture);
    std::vector<uint32_t> whole(window.size());
    SharpScaler().Scale(picture, FitFourByThree(kWidth, kHeight), whole.data(), kWidth, kWidth, kHeight);
    ++frames;
    if (whole != window) ++wrong;
    long area = 0;
    for (const PixelRect& r : drawn) area += static_cast<long>(r.width) * r.height;
    if (area > 0 && area * 10 < static_cast<long>(kWidth) * kHeight) ++partial;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const size_t i = static_cast<size_t>(y) * kWidth + x;
        if (window[i] != before[i] && !Inside(drawn, x, y)) ++unsent;
      }
  });
  EXPECT_TRUE(played);
  EXPECT_EQ(wrong, 0) << "of " << frames << " frames";
  EXPECT_EQ(unsent, 0);
  EXPECT_GT(partial, frames / 2);
}

TEST(ProcessorPainter, ANewSizeOrALostWindowIsDrawnWhole) {
  Screen screen(DisplayKind::Course);
  std::vector<uint32_t> window(400 * 300);
  ProcessorPainter painter;
  EXPECT_EQ(painter.Paint(screen, false, {window.data(), 400, 400, 300}), Rects({{0, 0, 400, 300}}));
  EXPECT_TRUE(painter.Paint(screen, false, {window.data(), 400, 400, 300}).empty());
  EXPECT_EQ(painter.Paint(screen, false, {window.data(), 400, 300, 200}), Rects({{0, 0, 300, 200}}));
  painter.Forget();
  EXPECT_EQ(painter.Paint(screen, false, {window.data(), 400, 300, 200}), Rects({{0, 0, 300, 200}}));
}

}  // namespace
}  // namespace wren
