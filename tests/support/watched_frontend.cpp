/*
 * Wraps an inner frontend so a run fails when it hangs or scrolls the course display. Each
 * Present, Sleep and Sound is counted and checked before it is passed on, and each key the watched
 * console takes resets the count.
 */
#include "support/watched_frontend.h"

namespace wren::test {

void WatchedFrontend::Watch(Console& console) {
  console_ = &console;
  console.SetKeyRecorder([this](const Key&) {
    calls_since_key_ = 0;
    CheckScreen(console_->screen());
  });
}

void WatchedFrontend::Count() {
  ++calls_;
  // Until Watch is called, no key resets the count, so a long run throws here.
  if (++calls_since_key_ > kCallsPerKey) {
    throw GameFault{"hang: " + std::to_string(calls_since_key_) + " frontend calls without taking a key"};
  }
  if (console_) CheckScreen(console_->screen());
}

void WatchedFrontend::CheckScreen(const Screen& screen) const {
  if (screen.kind() == DisplayKind::Course && screen.scrolls() > 0)
    throw GameFault{"the course display scrolled"};
}

void WatchedFrontend::Present(const Screen& screen) {
  Count();
  inner_.Present(screen);
}

void WatchedFrontend::Sleep(double seconds) {
  Count();
  inner_.Sleep(seconds);
}

void WatchedFrontend::Sound(const Note& note) {
  Count();
  inner_.Sound(note);
}

}  // namespace wren::test
