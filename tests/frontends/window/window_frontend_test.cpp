// Opening the window where no display can show it.
#ifdef WREN_HAVE_WINDOW
#include "frontends/window/window_frontend.h"

#include <gtest/gtest.h>

#include "support/environment.h"

namespace wren {
namespace {

using test::Environment;

// SDL falls back to drawing into memory when it reaches no display; that is no window.
TEST(WindowFrontend, ADisplayThatCannotBeReachedIsNoWindowAndSaysWhich) {
  Environment environment;
  environment.Set("DISPLAY", ":97");
  environment.Remove("WAYLAND_DISPLAY");
  environment.Remove("SDL_VIDEODRIVER");
  // No message bus either: what the D-Bus library keeps of one until the process ends is not ours.
  environment.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
  environment.Set("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent");
  std::string error;
  EXPECT_EQ(OpenWindowFrontend({}, error), nullptr);
  EXPECT_EQ(error, "cannot open the display :97");
}

TEST(WindowFrontend, SdlsOffscreenDriverIsUsedWhenAskedFor) {
  Environment environment;
  environment.Set("SDL_VIDEODRIVER", "offscreen");
  environment.Set("SDL_AUDIODRIVER", "dummy");
  std::string error;
  EXPECT_NE(OpenWindowFrontend({1, false}, error), nullptr) << error;
}

}  // namespace
}  // namespace wren
#endif
