// The window's pointer is only built with the window frontend.
#ifdef WREN_HAVE_WINDOW
#include "frontends/window/window_pointer.h"

#include <gtest/gtest.h>

namespace wren {
namespace {

TEST(WindowPointer, APointOfTheWindowIsThePicturesPixelUnderIt) {
  // The course (320 x 200) filling a 4:3 frame of 1440 x 1080 in a 1920 x 1080 window.
  const Frame frame = FitFourByThree(1920, 1080);
  struct Case {
    double x, y;
    int px, py;
  };
  // Traced: (244.5, 5.4) lands on pixel (1, 1), and (1679.9, 1079.9) on (319, 199). Points outside
  // the frame are not clamped: x = 239 gives -1, and x = 1680 gives 320 (with y = 540 giving 100).
  for (const Case& c : {Case{240, 0, 0, 0}, Case{240 + 4.5, 5.4, 1, 1}, Case{1679.9, 1079.9, 319, 199},
                        Case{239, 0, -1, 0}, Case{1680, 540, 320, 100}}) {
    const PicturePoint at = PictureAt(frame, 320, 200, c.x, c.y);
    EXPECT_EQ(at.x, c.px) << c.x;
    EXPECT_EQ(at.y, c.py) << c.y;
  }
}

TEST(WindowPointer, LeftAndRightButtonsAndDragsWithOneHeld) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_RIGHT;
  // The second argument becomes `shift`, and the point gives the picture coordinates.
  auto pointer = PointerOfSdlEvent(event, true, {12, 34});
  ASSERT_TRUE(pointer.has_value());
  EXPECT_EQ(pointer->kind, PointerEvent::Kind::Press);
  EXPECT_EQ(pointer->button, PointerEvent::Button::Right);
  EXPECT_TRUE(pointer->shift);
  EXPECT_EQ(pointer->x, 12);
  EXPECT_EQ(pointer->y, 34);

  event.type = SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_MIDDLE;
  // A middle button gives no pointer event at all.
  EXPECT_FALSE(PointerOfSdlEvent(event, false, {0, 0}).has_value());
  event.button.button = SDL_BUTTON_LEFT;
  pointer = PointerOfSdlEvent(event, false, {0, 0});
  ASSERT_TRUE(pointer.has_value());
  EXPECT_EQ(pointer->kind, PointerEvent::Kind::Release);
  EXPECT_EQ(pointer->button, PointerEvent::Button::Left);

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  // With no button held the pointer only moves: the editor's cursor follows it.
  pointer = PointerOfSdlEvent(motion, false, {5, 5});
  ASSERT_TRUE(pointer.has_value());
  EXPECT_EQ(pointer->kind, PointerEvent::Kind::Move);
  EXPECT_EQ(pointer->x, 5);
  // With the right button held in the motion's state, the move becomes a drag with that button.
  motion.motion.state = SDL_BUTTON_RMASK;
  pointer = PointerOfSdlEvent(motion, false, {5, 5});
  ASSERT_TRUE(pointer.has_value());
  EXPECT_EQ(pointer->kind, PointerEvent::Kind::Drag);
  EXPECT_EQ(pointer->button, PointerEvent::Button::Right);
}

}  // namespace
}  // namespace wren
#endif
