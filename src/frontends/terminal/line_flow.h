// How much of what the game sent a terminal is still on its way. Now and then a frame is followed
// by a status request ("ESC [ 5 n"); the terminal answers ("ESC [ 0 n") once it has shown
// everything before it. A slow line (a poor network under ssh, where the pseudo-terminal never
// reports what waits) then never holds more than about a second of a 9600-baud line: while that
// much is unshown, frames are put together. A terminal that never answers is never waited for.
#pragma once

#include <chrono>
#include <optional>

namespace wren {

class LineFlow {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr const char* kRequest = "\x1b[5n";
  static constexpr const char* kAnswer = "\x1b[0n";
  // Asked once this much has gone out since the last answer; frames wait once this much is unshown.
  static constexpr long kAskAfterBytes = 256;
  static constexpr long kMostUnshownBytes = 1024;
  // A lost answer holds no frame back for longer than this.
  static constexpr Clock::duration kPatience = std::chrono::seconds(1);

  // A frame of `bytes` bytes is about to go out; true when a request is to follow it.
  bool Sent(long bytes, Clock::time_point now);
  // The terminal answered: everything up to the last request is on its screen.
  void Answered();
  // The terminal was someone else's for a while (the game was stopped): what was sent before is
  // shown or gone, and no answer is waited for.
  void Forget();
  // Whether the next frame should wait for the line to catch up.
  bool Busy(Clock::time_point now) const;
  // Whether an answer is still to come from a terminal that answers (read it before leaving, or
  // the shell would read it as typed).
  bool AnswerDue() const { return answers_ && asked_at_.has_value(); }

 private:
  bool answers_ = false;
  std::optional<Clock::time_point> asked_at_;  // a request not answered yet
  long sent_ = 0;                              // bytes sent so far
  long asked_after_ = 0;                       // the last request followed this many of them
  long shown_ = 0;                             // the terminal has shown this many
};

}  // namespace wren
