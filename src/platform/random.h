// The console's random numbers: a 24-bit linear congruential sequence, the same for a given seed on
// every machine, so that a recorded game replays exactly.
#pragma once

#include <cstdint>

namespace wren {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void Seed(int seed) = 0;
  // Uniform over 0 <= r < 1.
  virtual float Next() = 0;
};

class LinearRandom final : public RandomSource {
 public:
  void Seed(int seed) override { state_ = static_cast<uint32_t>(seed) & 0xFFFFFF; }
  float Next() override {
    state_ = (state_ * 214013u + 2531011u) & 0xFFFFFF;
    return static_cast<float>(state_) / 16777216.0f;
  }

 private:
  uint32_t state_ = 0x50000;
};

}  // namespace wren
