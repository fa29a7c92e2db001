// A random source the test controls: it hands out the values it was given, in order, and counts
// the draws. A draw beyond the script fails the test.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/random.h"

namespace wren::test {

class ScriptedRandom final : public RandomSource {
 public:
  void Script(std::vector<float> values) {
    values_ = std::move(values);
    next_ = 0;
    draws_ = 0;
  }
  void Seed(int) override {}
  float Next() override {
    ++draws_;
    if (next_ >= values_.size()) {
      ADD_FAILURE() << "random() drawn " << next_ + 1 << " times, only " << values_.size() << " scripted";
      return 0;
    }
    return values_[next_++];
  }
  size_t draws() const { return draws_; }

 private:
  std::vector<float> values_;
  size_t next_ = 0;
  size_t draws_ = 0;
};

}  // namespace wren::test
