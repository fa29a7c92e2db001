// The speaker on a real SDL audio driver: SDL's dummy driver, which plays into nothing, and ALSA
// asked for a sound card that is not there.
#ifdef WREN_HAVE_WINDOW
#include "frontends/speaker/sdl_speaker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "host/standard_error_aside.h"
#include "support/environment.h"

namespace wren {
namespace {

using test::Environment;

// SDL's audio threads by their names; none runs while the device is closed.
int AudioThreads() {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name.rfind("SDLAudio", 0) == 0) ++count;
  }
  return count;
}

// Waits, as a frontend would, until the speaker has closed its device; false if it never does.
bool ClosesWhenQuiet(SdlSpeaker& speaker, double quiet) {
  for (int i = 0; i < 100; ++i) {
    const std::optional<double> later = speaker.CloseWhenQuiet(quiet);
    if (!later) return true;
    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(*later, 0.1)));
  }
  return false;
}

TEST(SdlSpeaker, HoldsTheAudioDeviceOnlyWhileNotesSound) {
  Environment environment;
  environment.Set("SDL_AUDIODRIVER", "dummy");
  SdlSpeaker speaker;
  ASSERT_TRUE(speaker.audible());
  // Opened at the start to learn that there is sound; let go of once quiet.
  EXPECT_TRUE(speaker.device_open());
  ASSERT_TRUE(ClosesWhenQuiet(speaker, 0));
  EXPECT_FALSE(speaker.device_open());
  EXPECT_EQ(AudioThreads(), 0);
  // A note opens it again and has begun when Sound returns; the device stays while it sounds
  // and for the quiet after it.
  const auto noop = [](double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  };
  speaker.Sound({700, 0.05, 0}, noop);
  // Long enough to be sounding still when it is asked, however busy the machine.
  speaker.Sound({300, 0.5, 0}, noop);
  EXPECT_TRUE(speaker.device_open());
  EXPECT_GT(AudioThreads(), 0);
  const std::optional<double> wait = speaker.CloseWhenQuiet(SdlSpeaker::kQuietBeforeKey);
  ASSERT_TRUE(wait);
  EXPECT_GT(*wait, SdlSpeaker::kQuietBeforeKey);
  EXPECT_TRUE(speaker.device_open());
  ASSERT_TRUE(ClosesWhenQuiet(speaker, SdlSpeaker::kQuietBeforeKey));
  EXPECT_EQ(AudioThreads(), 0);
  // The volume outlives the device.
  speaker.SetVolume(70);
  speaker.Sound({700, 0.01, 0}, noop);
  EXPECT_EQ(speaker.volume(), 70);
}

TEST(SdlSpeaker, WithoutASoundCardSaysSoInOneLineOfItsOwn) {
  Environment environment;
  environment.Set("SDL_AUDIODRIVER", "alsa");
  environment.Set("AUDIODEV", "hw:99,0");
  testing::internal::CaptureStderr();
  {
    SdlSpeaker speaker;
    EXPECT_FALSE(speaker.audible());
    EXPECT_FALSE(speaker.device_open());
    speaker.Sound({700, 0.001, 0}, [](double) {});
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.rfind("wren-golf: no sound (", 0), 0u) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

TEST(AudioLibraryChatter, OnlyTheAlsaLibrarysOwnLinesAreLeftOut) {
  EXPECT_EQ(WithoutAudioLibraryChatter("ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n"
                                       "wren-golf: no sound (x); the game plays silently\n"
                                       "ALSA lib conf.c:5180: no such file\n"
                                       "something else about ALSA lib\n"
                                       "ALSA lib no line end"),
            "wren-golf: no sound (x); the game plays silently\nsomething else about ALSA lib\n");
}

}  // namespace
}  // namespace wren
#endif
