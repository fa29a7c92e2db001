// The headless frontend: no screen, no keyboard of its own (keys come from a script), a virtual
// clock that pauses and tones move forward without taking any real time, and silent sound.
#pragma once

#include "platform/frontend.h"

namespace wren {

class HeadlessFrontend final : public Frontend {
 public:
  void Present(const Screen&) override { ++frames_; }
  bool CollectKeys(std::deque<Key>&, bool) override { return false; }
  void Sleep(double seconds) override { now_ += seconds; }
  void Sound(const Note& note) override;

  // Virtual seconds since the start, and the number of frames presented.
  double now() const { return now_; }
  long frames() const { return frames_; }

 private:
  double now_ = 0;
  double speaker_free_at_ = 0;
  long frames_ = 0;
};

}  // namespace wren
