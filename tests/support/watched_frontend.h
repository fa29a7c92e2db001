// The headless frontend with a watchdog, for runs that play whole games from keys they did not
// choose (the fuzzers, the soak run). The game can wait forever only for a key, and a headless run
// ends when its keys are used up; so between two keys the game presents, pauses and sounds only so
// often, and a run that goes on past that bound without taking a key is a hang.
#pragma once

#include <string>

#include "frontends/headless/headless.h"
#include "platform/console.h"

namespace wren::test {

// Thrown from inside the game when it hangs or scrolls the course display; says what happened.
struct GameFault {
  std::string what;
};

class WatchedFrontend final : public Frontend {
 public:
  // Far more than any key can start: a stroke of strength 10 takes a few hundred steps.
  static constexpr long kCallsPerKey = 200000;

  // Watches `console` too: every key it takes starts the count again, and the course display must
  // never scroll (its status lines are laid out so that play never does).
  void Watch(Console& console);

  void Present(const Screen& screen) override;
  bool CollectKeys(std::deque<Key>& queue, bool wait) override { return inner_.CollectKeys(queue, wait); }
  void Sleep(double seconds) override;
  void Sound(const Note& note) override;
  std::string TimeOfDay() override { return "12:00:00"; }

  long calls() const { return calls_; }

 private:
  void Count();
  void CheckScreen(const Screen& screen) const;

  HeadlessFrontend inner_;
  const Console* console_ = nullptr;
  long calls_ = 0;
  long calls_since_key_ = 0;
};

}  // namespace wren::test
