// The PC speaker as samples: square waves, one note after another, with short ramps where a tone
// starts out of silence or falls back into it, so that no note clicks. Knows nothing of any sound
// device: a frontend's audio callback asks it for samples, under the device's lock.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/music.h"

namespace wren {

class SquareWave {
 public:
  // The loudest the speaker goes (volume 100); a square wave at full scale is harsh in headphones.
  static constexpr float kAmplitude = 0.2f;
  // Half of the volume steps: a quarter of the amplitude, 12 dB below the loudest.
  static constexpr int kDefaultVolume = 50;
  static constexpr double kRampSeconds = 0.0015;
  // How long a change of volume takes to be heard in full: long enough not to click.
  static constexpr double kVolumeChangeSeconds = 0.01;

  explicit SquareWave(int sample_rate);

  int sample_rate() const { return rate_; }

  // The loudness, 0 (silent) to 100 (kAmplitude); the amplitude follows its square, so that equal
  // steps sound about equally large. A change glides over kVolumeChangeSeconds.
  void SetVolume(int volume);
  int volume() const { return volume_; }

  // Puts a note after those already queued; returns its number (1 for the first note ever).
  uint64_t Queue(const Note& note);
  // The number of the last note that has begun; 0 before any.
  uint64_t started() const { return started_; }
  // True when nothing sounds and nothing waits.
  bool idle() const { return !playing_ && queue_.empty() && gain_ == 0; }

  // The next `count` samples, from -kAmplitude to kAmplitude.
  void Render(float* out, int count);

 private:
  struct Queued {
    double frequency;
    long sounding;  // samples
    long silent;
    uint64_t number;
  };
  bool Audible(double frequency) const;
  bool NextContinues() const;  // the note after the current one sounds from its first sample on
  float Sample();

  int rate_;
  float ramp_step_;
  long ramp_samples_;
  std::deque<Queued> queue_;
  uint64_t queued_ = 0;
  uint64_t started_ = 0;

  bool playing_ = false;
  Queued current_{};
  long position_ = 0;
  double phase_ = 0;  // 0..1 through the period
  float gain_ = 0;

  int volume_ = kDefaultVolume;
  float level_ = 0;         // the amplitude heard now
  float level_target_ = 0;  // the amplitude of the volume
  float level_step_ = 0;    // per sample
};

}  // namespace wren
