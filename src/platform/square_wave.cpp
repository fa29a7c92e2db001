#include "platform/square_wave.h"

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

// The correction that rounds off one edge of a square wave over a sample on either side (PolyBLEP),
// so that high tones do not fold back into the audible range as whistles.
double EdgeCorrection(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

long Samples(double seconds, int rate) {
  return std::max(0L, std::lround(seconds * rate));
}

}  // namespace

SquareWave::SquareWave(int sample_rate)
    : rate_(sample_rate),
      ramp_step_(1.0f / std::max(1L, Samples(kRampSeconds, sample_rate))),
      ramp_samples_(std::max(1L, Samples(kRampSeconds, sample_rate))),
      level_step_(kAmplitude / std::max(1L, Samples(kVolumeChangeSeconds, sample_rate))) {
  SetVolume(kDefaultVolume);
}

void SquareWave::SetVolume(int volume) {
  volume_ = std::clamp(volume, 0, 100);
  const float share = static_cast<float>(volume_) / 100;
  level_target_ = kAmplitude * share * share;
  // In silence there is nothing to glide.
  if (gain_ == 0) level_ = level_target_;
}

uint64_t SquareWave::Queue(const Note& note) {
  queue_.push_back({note.frequency, Samples(note.sounding, rate_), Samples(note.silent, rate_), ++queued_});
  return queued_;
}

// The speaker cannot sound below its lowest tone, and what lies above half the sample rate cannot
// be played at all; both are silence rather than noise.
bool SquareWave::Audible(double frequency) const {
  return frequency >= 20 && frequency < 0.45 * rate_;
}

bool SquareWave::NextContinues() const {
  return current_.silent == 0 && !queue_.empty() && queue_.front().sounding > 0 &&
         Audible(queue_.front().frequency);
}

float SquareWave::Sample() {
  // Notes that last no sample at all still count as begun, in order.
  while (!playing_ && !queue_.empty()) {
    current_ = queue_.front();
    queue_.pop_front();
    started_ = current_.number;
    position_ = 0;
    playing_ = current_.sounding + current_.silent > 0;
  }

  float target = 0;
  if (playing_ && position_ < current_.sounding && Audible(current_.frequency)) {
    // Fall silent over the last ramp of the tone unless the next tone carries straight on.
    target = (position_ < current_.sounding - ramp_samples_ || NextContinues()) ? 1.0f : 0.0f;
  }
  if (gain_ < target) gain_ = std::min(target, gain_ + ramp_step_);
  if (gain_ > target) gain_ = std::max(target, gain_ - ramp_step_);

  float value = 0;
  if (gain_ > 0 && playing_ && Audible(current_.frequency)) {
    // The phase runs on from one tone into the next, so a change of pitch makes no extra edge.
    const double dt = current_.frequency / rate_;
    // The falling edge is judged on the half-turned phase alone, so that rounding cannot put a
    // sample on one side of it by the one phase and on the other side by the other.
    double half = phase_ + 0.5;
    if (half >= 1) half -= 1;
    double wave = half >= 0.5 ? 1.0 : -1.0;
    wave += EdgeCorrection(phase_, dt);
    wave -= EdgeCorrection(half, dt);
    if (level_ < level_target_) level_ = std::min(level_target_, level_ + level_step_);
    if (level_ > level_target_) level_ = std::max(level_target_, level_ - level_step_);
    value = static_cast<float>(wave) * level_ * gain_;
    phase_ += dt;
    phase_ -= std::floor(phase_);
  } else if (gain_ == 0) {
    phase_ = 0;
    level_ = level_target_;
  }

  if (playing_ && ++position_ >= current_.sounding + current_.silent) playing_ = false;
  return value;
}

void SquareWave::Render(float* out, int count) {
  for (int i = 0; i < count; ++i) out[i] = Sample();
}

}  // namespace wren
