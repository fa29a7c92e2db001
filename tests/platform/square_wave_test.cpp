#include "platform/square_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace wren {
namespace {

constexpr int kRate = 48000;

// Renders sample by sample and notes at which sample each note began.
struct Heard {
  std::vector<float> samples;
  std::vector<long> began;  // began[n - 1]: the sample at which note n began
};

// The speaker at its loudest, where its amplitude is kAmplitude.
SquareWave Loud() {
  SquareWave wave(kRate);
  wave.SetVolume(100);
  return wave;
}

Heard Play(SquareWave& wave, long count) {
  Heard run;
  for (long i = 0; i < count; ++i) {
    const uint64_t before = wave.started();
    float s;
    wave.Render(&s, 1);
    for (uint64_t n = before + 1; n <= wave.started(); ++n) run.began.push_back(i);
    run.samples.push_back(s);
  }
  return run;
}

float Peak(const std::vector<float>& s, long from, long to) {
  float peak = 0;
  for (long i = from; i < to; ++i) peak = std::max(peak, std::abs(s[i]));
  return peak;
}

long SignChanges(const std::vector<float>& s, long from, long to) {
  long changes = 0;
  for (long i = from + 1; i < to; ++i) changes += (s[i - 1] > 0) != (s[i] > 0);
  return changes;
}

TEST(SquareWave, NotesFollowEachOtherAtTheirDurations) {
  SquareWave wave(kRate);
  // The bounce: 700 Hz then 300 Hz, 0.2 clock ticks each; then a tune note with its silent eighth.
  const double tick = 0.2 / kTicksPerSecond;
  wave.Queue({700, tick, 0});
  wave.Queue({300, tick, 0});
  wave.Queue({440, 0.1, 0.02});
  wave.Queue({500, 0.05, 0});
  const Heard run = Play(wave, kRate / 2);
  const long t = std::lround(tick * kRate);
  ASSERT_EQ(run.began.size(), 4u);
  EXPECT_EQ(run.began[0], 0);
  EXPECT_EQ(run.began[1], t);
  EXPECT_EQ(run.began[2], 2 * t);
  EXPECT_EQ(run.began[3], 2 * t + std::lround(0.12 * kRate));
  EXPECT_TRUE(wave.idle());
  // The tune note's last eighth is silent, and the speaker is silent after the last note.
  EXPECT_EQ(Peak(run.samples, 2 * t + std::lround(0.1 * kRate) + 1, 2 * t + std::lround(0.12 * kRate)), 0);
  EXPECT_EQ(Peak(run.samples, 2 * t + std::lround(0.17 * kRate) + 1, kRate / 2), 0);
}

TEST(SquareWave, SoundsAtTheRequestedPitch) {
  for (const double frequency : {130.81, 700.0, 1000.0, 4000.0}) {
    SquareWave wave = Loud();
    wave.Queue({frequency, 1.0, 0});
    const Heard run = Play(wave, kRate);
    // Two sign changes per period over the steady middle half second.
    const double measured = SignChanges(run.samples, kRate / 4, 3 * kRate / 4) / 2.0 / 0.5;
    EXPECT_NEAR(measured, frequency, 2.0) << frequency;
    EXPECT_NEAR(Peak(run.samples, kRate / 4, 3 * kRate / 4), SquareWave::kAmplitude, 0.05);
  }
}

TEST(SquareWave, RampsInAndOutOfSilenceButNotBetweenTones) {
  SquareWave wave = Loud();
  const long ramp = std::lround(SquareWave::kRampSeconds * kRate);
  wave.Queue({700, 0.05, 0});
  wave.Queue({300, 0.05, 0});
  const Heard run = Play(wave, kRate / 5);
  const long change = std::lround(0.05 * kRate), end = 2 * change;
  // Out of silence: the first samples are soft, full strength only after the ramp.
  EXPECT_LT(Peak(run.samples, 0, ramp / 8), SquareWave::kAmplitude / 4);
  EXPECT_GT(Peak(run.samples, ramp, 2 * ramp), SquareWave::kAmplitude * 0.9f);
  // From tone to tone the level stays up: no dip, so no click.
  EXPECT_GT(Peak(run.samples, change - ramp / 2, change), SquareWave::kAmplitude * 0.9f);
  EXPECT_GT(Peak(run.samples, change, change + ramp / 2), SquareWave::kAmplitude * 0.9f);
  // Into silence: soft again just before the end, nothing after it.
  EXPECT_LT(Peak(run.samples, end - ramp / 8, end), SquareWave::kAmplitude / 4);
  EXPECT_EQ(Peak(run.samples, end, kRate / 5), 0);
}

TEST(SquareWave, AShortToneStillSounds) {
  SquareWave wave = Loud();
  wave.Queue({1000, 0.2 / kTicksPerSecond, 0});
  const Heard run = Play(wave, kRate / 50);
  EXPECT_GT(Peak(run.samples, 0, kRate / 50), SquareWave::kAmplitude * 0.9f);
}

TEST(SquareWave, RestsAndUnplayablePitchesAreSilentButTakeTheirTime) {
  SquareWave wave = Loud();
  wave.Queue({0, 0.01, 0});      // a rest
  wave.Queue({32767, 0.01, 0});  // above what the sample rate can carry
  wave.Queue({700, 0.01, 0});
  const Heard run = Play(wave, kRate / 20);
  ASSERT_EQ(run.began.size(), 3u);
  EXPECT_EQ(run.began[2], 2 * std::lround(0.01 * kRate));
  EXPECT_EQ(Peak(run.samples, 0, run.began[2]), 0);
  EXPECT_GT(Peak(run.samples, run.began[2], run.began[2] + std::lround(0.01 * kRate)), 0.1f);
}

TEST(SquareWave, ANoteOfNoLengthStillCountsAsBegun) {
  SquareWave wave(kRate);
  wave.Queue({700, 0, 0});
  wave.Queue({300, 0.01, 0});
  const Heard run = Play(wave, 10);
  ASSERT_EQ(run.began.size(), 2u);
  EXPECT_EQ(run.began[0], 0);
  EXPECT_EQ(run.began[1], 0);
}

TEST(SquareWave, TheVolumeSetsTheAmplitudeAsItsSquare) {
  struct Case {
    int volume;
    float amplitude;
  };
  const Case cases[] = {
      {100, SquareWave::kAmplitude},      {SquareWave::kDefaultVolume, SquareWave::kAmplitude / 4},
      {10, SquareWave::kAmplitude / 100}, {0, 0},
      {150, SquareWave::kAmplitude},      {-5, 0}};
  for (const Case& c : cases) {
    SquareWave wave(kRate);
    wave.SetVolume(c.volume);
    wave.Queue({700, 0.1, 0});
    const Heard run = Play(wave, kRate / 10);
    EXPECT_NEAR(Peak(run.samples, kRate / 40, kRate / 20), c.amplitude, c.amplitude * 0.02f + 1e-6f)
        << c.volume;
  }
  EXPECT_EQ(SquareWave(kRate).volume(), SquareWave::kDefaultVolume);
}

TEST(SquareWave, AChangeOfVolumeWhileATonePlaysGlidesWithoutAClick) {
  SquareWave wave = Loud();
  wave.Queue({700, 0.2, 0});
  Play(wave, kRate / 20);
  wave.SetVolume(0);
  const Heard run = Play(wave, kRate / 20);
  const long glide = std::lround(SquareWave::kVolumeChangeSeconds * kRate);
  // Not cut at once: the first millisecond still carries most of the level; then it falls away
  // steadily, and once the glide is over nothing is heard though the tone goes on.
  EXPECT_GT(Peak(run.samples, 0, kRate / 1000), SquareWave::kAmplitude * 0.8f);
  EXPECT_LT(Peak(run.samples, glide / 2, glide / 2 + kRate / 1000), SquareWave::kAmplitude * 0.6f);
  EXPECT_GT(Peak(run.samples, glide / 2, glide / 2 + kRate / 1000), SquareWave::kAmplitude * 0.3f);
  EXPECT_EQ(Peak(run.samples, glide + 1, kRate / 20), 0);
  EXPECT_FALSE(wave.idle());
}

}  // namespace
}  // namespace wren
