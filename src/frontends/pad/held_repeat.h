// A control held down acts at once, again after kDelay and then every kInterval until it is let go:
// a pad's direction, a touch control of the page. The frontend asks at its own times; one repeat
// comes of each question, so that a frontend that could not ask in time gets one move, not a burst.
#pragma once

#include <optional>

namespace wren {

class HeldRepeat {
 public:
  static constexpr double kDelay = 0.4;
  static constexpr double kInterval = 0.12;

  // The control went down at `now` (and acted then).
  void Start(double now) { due_ = now + kDelay; }
  void Stop() { due_.reset(); }
  // Whether the control acts again at `now`.
  bool Due(double now);
  // When it acts next, while it is held.
  std::optional<double> next() const { return due_; }

 private:
  std::optional<double> due_;
};

}  // namespace wren
