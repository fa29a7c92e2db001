// The window's picture drawn on the processor is only built with the window frontend.
#ifdef WREN_HAVE_WINDOW
#include "frontends/picture/sharp_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

namespace wren {
namespace {

// A picture in which neighbouring pixels mostly differ, in every colour channel.
RgbImage Picture(int width, int height) {
  RgbImage image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.pixels.push_back(palette::kCourse[(x * 7 + y * 3 + x / 5) % 4]);
  return image;
}

// The two passes a renderer makes, done the slow and obvious way: every pixel copied by the
// prescale, then each window pixel blended from the four copied pixels around its centre.
uint32_t TwoPassPixel(const RgbImage& picture, const Frame& frame, int x, int y) {
  const Prescale p = SharpPrescale(picture.width, picture.height, frame);
  const int copied_width = picture.width * p.across, copied_height = picture.height * p.down;
  const double cx = (x - frame.x + 0.5) * copied_width / frame.width - 0.5;
  const double cy = (y - frame.y + 0.5) * copied_height / frame.height - 0.5;
  const auto copied = [&](int i, int j) {
    i = std::clamp(i, 0, copied_width - 1);
    j = std::clamp(j, 0, copied_height - 1);
    return picture.pixels[static_cast<size_t>(j / p.down) * picture.width + i / p.across];
  };
  const int left = static_cast<int>(std::floor(cx)), top = static_cast<int>(std::floor(cy));
  const double fx = cx - left, fy = cy - top;
  uint32_t result = 0;
  for (int shift : {0, 8, 16}) {
    const auto channel = [&](int i, int j) { return static_cast<double>((copied(i, j) >> shift) & 0xFF); };
    const double upper = channel(left, top) * (1 - fx) + channel(left + 1, top) * fx;
    const double lower = channel(left, top + 1) * (1 - fx) + channel(left + 1, top + 1) * fx;
    result |= static_cast<uint32_t>(std::lround(upper * (1 - fy) + lower * fy)) << shift;
  }
  return result;
}

int WorstChannelDifference(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift : {0, 8, 16})
    worst = std::max(worst,
                     std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return worst;
}

struct ScaleCase {
  const char* name;
  int picture_width, picture_height, window_width, window_height;
};

class SharpScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(SharpScaleTest, LooksAsTheRenderersTwoPassesAndLeavesTheBarsBlack) {
  const ScaleCase& c = GetParam();
  const RgbImage picture = Picture(c.picture_width, c.picture_height);
  const Frame frame = FitFourByThree(c.window_width, c.window_height);
  // Rows wider than the window, as a window's memory may have, with a marker past each row.
  const int pitch = c.window_width + 3;
  std::vector<uint32_t> window(static_cast<size_t>(pitch) * c.window_height, 0xABCDEF);
  SharpScaler scaler;
  // Twice, the second time over a changed picture: nothing of the first may linger.
  scaler.Scale(Picture(c.picture_width, c.picture_height + 1), frame, window.data(), pitch, c.window_width,
               c.window_height);
  scaler.Scale(picture, frame, window.data(), pitch, c.window_width, c.window_height);
  int worst = 0;
  for (int y = 0; y < c.window_height; ++y) {
    for (int x = 0; x < c.window_width; ++x) {
      const uint32_t got = window[static_cast<size_t>(y) * pitch + x];
      const bool inside =
          x >= frame.x && x < frame.x + frame.width && y >= frame.y && y < frame.y + frame.height;
      if (!inside) {
        ASSERT_EQ(got, 0u) << "bar pixel " << x << "," << y;
        continue;
      }
      worst = std::max(worst, WorstChannelDifference(got, TwoPassPixel(picture, frame, x, y)));
    }
    ASSERT_EQ(window[static_cast<size_t>(y) * pitch + c.window_width], 0xABCDEFu)
        << "row " << y << " overran";
  }
  // Weights in 256ths: a step of one in a channel at most.
  EXPECT_LE(worst, 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, SharpScaleTest,
                         testing::Values(ScaleCase{"CourseAtScaleTwo", 320, 200, 640, 480},
                                         ScaleCase{"TitleAtScaleTwo", 640, 200, 640, 480},
                                         ScaleCase{"TextInAWideWindow", 640, 400, 1000, 500},
                                         ScaleCase{"CourseInATallOddWindow", 320, 200, 333, 481},
                                         ScaleCase{"TextInTheSmallestWindow", 640, 400, 320, 240},
                                         ScaleCase{"CourseFullScreen", 320, 200, 1920, 1080}),
                         [](const testing::TestParamInfo<ScaleCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(SharpScale, AWholeMultipleOfThePictureHasNoBlendedPixels) {
  // 1600 x 1200 is five times 320 across and six times 200 down.
  const RgbImage picture = Picture(320, 200);
  std::vector<uint32_t> window(1600 * 1200);
  SharpScaler scaler;
  scaler.Scale(picture, FitFourByThree(1600, 1200), window.data(), 1600, 1600, 1200);
  for (int y = 0; y < 1200; ++y)
    for (int x = 0; x < 1600; ++x)
      ASSERT_EQ(window[static_cast<size_t>(y) * 1600 + x],
                picture.pixels[static_cast<size_t>(y / 6) * 320 + x / 5])
          << x << "," << y;
}

TEST(SharpScale, EveryPixelKeepsOneSizeAndOnlyItsEdgesBlend) {
  // The course at scale two: 2 x 2.4 window pixels a picture pixel. Across, every picture pixel
  // is two window pixels; down, two or three rows of its own colour and at most one blended row
  // between one picture row and the next.
  const RgbImage picture = Picture(320, 200);
  std::vector<uint32_t> window(640 * 480);
  SharpScaler scaler;
  scaler.Scale(picture, FitFourByThree(640, 480), window.data(), 640, 640, 480);
  const std::set<uint32_t> colours(std::begin(palette::kCourse), std::end(palette::kCourse));
  int blended_in_a_row = 0, same_in_a_row = 0;
  uint32_t previous = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; x += 2) ASSERT_EQ(window[y * 640 + x], window[y * 640 + x + 1]) << x << "," << y;
    // Neighbouring picture rows differ in every column, so one column tells the rows apart.
    const uint32_t pixel = window[y * 640 + 2 * 7];
    const bool blended = colours.count(pixel) == 0;
    blended_in_a_row = blended ? blended_in_a_row + 1 : 0;
    same_in_a_row = blended ? 0 : (pixel == previous ? same_in_a_row + 1 : 1);
    previous = pixel;
    EXPECT_LE(blended_in_a_row, 1) << "row " << y;
    EXPECT_LE(same_in_a_row, 3) << "row " << y;
  }
}

// A changed part of the picture drawn again on its own: what Covering names and ScaleArea draws
// is the whole drawing of the changed picture, pixel for pixel, and nothing outside it changes.
TEST_P(SharpScaleTest, APartDrawnAgainAloneIsTheWholeDrawingOfTheChangedPicture) {
  const ScaleCase& c = GetParam();
  const Frame frame = FitFourByThree(c.window_width, c.window_height);
  const PixelRect areas[] = {{0, 0, 1, 1},
                             {c.picture_width - 8, c.picture_height - 8, 8, 8},
                             {40, 16, 24, 8},
                             {c.picture_width / 2 - 3, 0, 7, c.picture_height},
                             {0, 0, c.picture_width, c.picture_height}};
  for (const PixelRect& area : areas) {
    RgbImage picture = Picture(c.picture_width, c.picture_height);
    std::vector<uint32_t> partly(static_cast<size_t>(c.window_width) * c.window_height);
    SharpScaler scaler;
    scaler.Scale(picture, frame, partly.data(), c.window_width, c.window_width, c.window_height);
    for (int y = area.y; y < area.y + area.height; ++y)
      for (int x = area.x; x < area.x + area.width; ++x)
        picture.pixels[static_cast<size_t>(y) * picture.width + x] ^= 0x7F3FAA;
    const PixelRect covering = scaler.Covering(picture, frame, area);
    scaler.ScaleArea(picture, frame, partly.data(), c.window_width, covering);
    std::vector<uint32_t> whole(partly.size());
    SharpScaler().Scale(picture, frame, whole.data(), c.window_width, c.window_width, c.window_height);
    ASSERT_EQ(partly, whole) << "area " << area.x << "," << area.y << " " << area.width << "x" << area.height;
    // And the covering is tight: every window pixel in it is one the changed pixels reach.
    EXPECT_LE(covering.width, (area.width + 2) * frame.width / c.picture_width + 2);
    EXPECT_LE(covering.height, (area.height + 2) * frame.height / c.picture_height + 2);
  }
}

TEST(SharpScale, WithNoPictureYetTheWindowIsBlack) {
  std::vector<uint32_t> window(64 * 48, 0xFFFFFF);
  SharpScaler scaler;
  scaler.Scale(RgbImage{}, FitFourByThree(64, 48), window.data(), 64, 64, 48);
  for (uint32_t pixel : window) ASSERT_EQ(pixel, 0u);
}

}  // namespace
}  // namespace wren
#endif
