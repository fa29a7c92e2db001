// Opening the window where no display can show it, and waking its wait for keys.
#ifdef WREN_HAVE_WINDOW
#include "frontends/window/window_frontend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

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

// Another thread's news ends the wait for keys at once: the wait under way, or the next one when
// it comes before.
TEST(WindowFrontend, AWakeEndsTheWaitForKeys) {
  Environment environment;
  environment.Set("SDL_VIDEODRIVER", "offscreen");
  environment.Set("SDL_AUDIODRIVER", "dummy");
  std::string error;
  const std::unique_ptr<Frontend> frontend = OpenWindowFrontend({1, false}, error);
  ASSERT_NE(frontend, nullptr) << error;
  // A wait that nothing ends would hang the tests: it fails them instead.
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  std::thread watchdog([&] {
    std::unique_lock lock(mutex);
    if (!done.wait_for(lock, std::chrono::seconds(30), [&] { return finished; })) {
      std::fprintf(stderr, "a wake did not end the window's wait for keys\n");
      std::abort();
    }
  });
  std::deque<Key> keys;
  frontend->Wake();
  EXPECT_TRUE(frontend->CollectKeys(keys, true));
  std::thread news([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    frontend->Wake();
  });
  EXPECT_TRUE(frontend->CollectKeys(keys, true));
  news.join();
  EXPECT_TRUE(keys.empty());
  {
    std::lock_guard lock(mutex);
    finished = true;
  }
  done.notify_one();
  watchdog.join();
}

}  // namespace
}  // namespace wren
#endif
