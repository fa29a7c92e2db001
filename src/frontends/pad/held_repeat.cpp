/*
 * Each act moves the next time on one interval, or past `now` when late, so no burst follows.
 */
#include "frontends/pad/held_repeat.h"

namespace wren {

bool HeldRepeat::Due(double now) {
  if (!due_ || now < *due_) return false;
  *due_ += kInterval;
  if (*due_ <= now) *due_ = now + kInterval;
  return true;
}

}  // namespace wren
