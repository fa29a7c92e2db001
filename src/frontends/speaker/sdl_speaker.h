// The PC speaker on SDL2 audio: square waves at the requested pitch, queued by the console's rule.
// Opens only SDL's audio subsystem, so a frontend without a window (the terminal) can use it too.
// The audio device is open only while notes sound (and a little after): SDL's audio thread wakes
// every buffer even when paused, so the device is closed while the game waits. Without an audio
// device it keeps the notes' time in silence, after one notice on standard error.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/music.h"
#include "platform/square_wave.h"

namespace wren {

class SdlSpeaker {
 public:
  // How long after its last note a device is kept for the next one: while the game waits for a
  // key, and in its pauses (a stroke's bounces come a few steps apart).
  static constexpr double kQuietBeforeKey = 0.1;
  static constexpr double kQuietInPauses = 1.0;

  explicit SdlSpeaker(int volume = SquareWave::kDefaultVolume);
  ~SdlSpeaker();
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  // Waits while the note before still sounds, starts this one and returns, so that the game goes
  // on during the last note. While waiting it calls `wait` with the longest it may take (a frontend
  // keeps its window or terminal alive there; whatever `wait` throws passes through).
  void Sound(const Note& note, const std::function<void(double seconds)>& wait);

  // Closes the audio device once its last note has been over for `quiet` seconds. Returns how
  // many seconds from now that will be (ask again then), or nothing when no device is open.
  std::optional<double> CloseWhenQuiet(double quiet);

  // 0 (silent) to 100; the change is heard at once, also in the middle of a note.
  void SetVolume(int volume);
  int volume() const { return volume_; }

  bool audible() const { return available_; }
  bool device_open() const { return device_ != 0; }

 private:
  using Clock = std::chrono::steady_clock;
  static void Fill(void* self, uint8_t* stream, int bytes);
  bool OpenDevice();
  void GoSilent(const char* why);
  uint64_t Started();
  bool Idle();

  bool available_ = false;
  bool own_audio_ = false;
  uint32_t device_ = 0;
  int volume_;
  std::unique_ptr<SquareWave> wave_;
  // When, by the clock, the notes queued so far end: the silent speaker's only timekeeping, the
  // sounding one's guard against a device that stops asking for samples, and the start of the
  // quiet after which the device is closed.
  Clock::time_point free_at_{};
};

}  // namespace wren
