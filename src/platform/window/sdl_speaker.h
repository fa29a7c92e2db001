// The PC speaker on SDL2 audio: square waves at the requested pitch, queued by the console's rule.
// Opens only SDL's audio subsystem, so a frontend without a window (the terminal) can use it too.
// Without an audio device it keeps the notes' time in silence, after one notice on standard error.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/music.h"

namespace wren {

class SquareWave;

class SdlSpeaker {
 public:
  SdlSpeaker();
  ~SdlSpeaker();
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  // Waits while the note before still sounds, starts this one and returns, so that the game goes
  // on during the last note. While waiting it calls `wait` with the longest it may take (a frontend
  // keeps its window or terminal alive there; whatever `wait` throws passes through).
  void Sound(const Note& note, const std::function<void(double seconds)>& wait);

  bool audible() const { return device_ != 0; }

 private:
  using Clock = std::chrono::steady_clock;
  static void Fill(void* self, uint8_t* stream, int bytes);
  uint64_t Started();

  uint32_t device_ = 0;
  std::unique_ptr<SquareWave> wave_;
  bool own_audio_ = false;
  // When, by the clock, the notes queued so far end: the silent speaker's only timekeeping, and
  // the sounding one's guard against a device that stops asking for samples.
  Clock::time_point free_at_{};
};

}  // namespace wren
