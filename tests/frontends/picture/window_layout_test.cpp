// The window's layout is only built with the window frontend.
#ifdef WREN_HAVE_WINDOW
#include "frontends/picture/window_layout.h"

#include <gtest/gtest.h>

namespace wren {
namespace {

struct FitCase {
  int width, height;
  Frame expected;
};

class FitFourByThreeTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitFourByThreeTest, CentresTheLargest4By3Frame) {
  const FitCase& c = GetParam();
  const Frame f = FitFourByThree(c.width, c.height);
  EXPECT_EQ(f.x, c.expected.x);
  EXPECT_EQ(f.y, c.expected.y);
  EXPECT_EQ(f.width, c.expected.width);
  EXPECT_EQ(f.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(Windows, FitFourByThreeTest,
                         testing::Values(FitCase{640, 480, {0, 0, 640, 480}},  // exactly 4:3
                                         FitCase{
                                             1920, 1080, {240, 0, 1440, 1080}},  // wide: bars left and right
                                         FitCase{800, 800, {0, 100, 800, 600}},  // tall: bars above and below
                                         FitCase{321, 240, {0, 0, 320, 240}},    // an odd pixel stays black
                                         FitCase{0, 480, {0, 0, 0, 0}}));        // minimised

TEST(WindowLayout, ScaleToFitLeavesRoomForTheWindowFrame) {
  EXPECT_EQ(ScaleToFit(1920, 1080), 4);  // 1280 x 960
  EXPECT_EQ(ScaleToFit(1280, 1024), 3);  // 960 x 720: 960 + a title bar would not fit
  EXPECT_EQ(ScaleToFit(3840, 2160), 8);
  EXPECT_EQ(ScaleToFit(300, 200), 1);  // never smaller than one
}

TEST(WindowLayout, SharpPrescaleReachesTheFrameWithWholeNumbers) {
  // The title display (640 x 200) in a 640 x 480 frame: one across, three down, then smoothed.
  const Prescale title = SharpPrescale(640, 200, {0, 0, 640, 480});
  EXPECT_EQ(title.across, 1);
  EXPECT_EQ(title.down, 3);
  // The course display (320 x 200) in 1280 x 960: exactly four across, five down.
  const Prescale course = SharpPrescale(320, 200, {0, 0, 1280, 960});
  EXPECT_EQ(course.across, 4);
  EXPECT_EQ(course.down, 5);
  // A frame smaller than the picture is never prescaled below one.
  const Prescale small = SharpPrescale(640, 400, {0, 0, 320, 240});
  EXPECT_EQ(small.across, 1);
  EXPECT_EQ(small.down, 1);
}

}  // namespace
}  // namespace wren
#endif
