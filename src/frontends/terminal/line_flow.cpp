/*
 * Counts the bytes sent and where each status request followed them; an answer marks everything up
 * to that request as shown.
 */
#include "frontends/terminal/line_flow.h"

namespace wren {

bool LineFlow::Sent(long bytes, Clock::time_point now) {
  sent_ += bytes;
  // A terminal that has never answered is asked only once; one that has answered gets a new
  // request after kPatience without an answer.
  const bool lost = answers_ && asked_at_ && now - *asked_at_ >= kPatience;
  if (sent_ - shown_ < kAskAfterBytes || (asked_at_ && !lost)) return false;
  asked_at_ = now;
  asked_after_ = sent_;
  return true;
}

void LineFlow::Answered() {
  answers_ = true;
  asked_at_.reset();
  shown_ = asked_after_;
}

void LineFlow::Forget() {
  asked_at_.reset();
  asked_after_ = shown_ = sent_;
}

bool LineFlow::Busy(Clock::time_point now) const {
  return answers_ && asked_at_ && sent_ - shown_ >= kMostUnshownBytes && now - *asked_at_ < kPatience;
}

}  // namespace wren
