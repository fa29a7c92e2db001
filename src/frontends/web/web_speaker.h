// The PC speaker in a web page: the same square waves as the window's, played through Web Audio.
// Browsers let a page sound only after the player has pressed a key or clicked, so until then (and
// where there is no Web Audio at all) the notes keep their time in silence.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/music.h"

namespace wren {

class SquareWave;

class WebSpeaker {
 public:
  WebSpeaker();
  ~WebSpeaker();
  WebSpeaker(const WebSpeaker&) = delete;
  WebSpeaker& operator=(const WebSpeaker&) = delete;

  // Waits while the note before still sounds, starts this one and returns, so that the game goes
  // on during the last note. While waiting it calls `wait` with the longest it may take.
  void Sound(const Note& note, const std::function<void(double seconds)>& wait);

  // The page's audio asks for the next `count` samples; nullptr while nothing sounds or waits.
  const float* Render(int count);

 private:
  uint64_t started() const;

  std::unique_ptr<SquareWave> wave_;
  std::unique_ptr<float[]> samples_;
  int capacity_ = 0;
  // When, by the page's clock in seconds, the notes queued so far end.
  double free_at_ = 0;
};

}  // namespace wren
