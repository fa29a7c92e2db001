// The one interface between the console model and whatever shows it: a window, a terminal, or the
// headless runner of the tests. A frontend only presents the model, feeds keys, sounds notes and
// times pauses; every rule of the console lives in the model.
#pragma once

#include <deque>
#include <string>

#include "platform/key.h"
#include "platform/key_wait.h"
#include "platform/music.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace wren {

class Frontend {
 public:
  virtual ~Frontend() = default;

  // Shows the active display as it stands now.
  virtual void Present(const Screen& screen) = 0;

  // Moves the keys the player has typed into `queue`; with `wait`, blocks until there is one (or,
  // once the pointer is on, a pointer event), or until Wake. A frontend without a keyboard of its
  // own (the headless runner) returns false and adds nothing.
  virtual bool CollectKeys(std::deque<Key>& queue, bool wait) = 0;

  // Ends the wait of CollectKeys under way, or else the next one, at once: news from another thread
  // (the editor's search found a verdict). The one member that may be called from any thread.
  virtual void Wake() {}

  // Moves the pointer events since the last call into `queue`. The first call turns the pointer on:
  // until then a frontend neither keeps pointer events nor lets them end a wait for keys. A
  // frontend without a pointer adds nothing.
  virtual void CollectPointer(std::deque<PointerEvent>& queue) {}

  // What the game waits for from now on: told before it waits for a key, and told None once the
  // wait is over. A frontend with a gamepad types the keys that count there and draws what helps
  // (the strength, an on-screen keyboard); the keyboard's keys are never changed by it, except
  // that while aiming the keys of the digit row and of ',' and '.' count by their place too.
  virtual void Awaiting(const KeyWait& wait) {}

  // Forgets the keys typed ahead (and pointer events) that the frontend still holds.
  virtual void DiscardKeys() {}

  // A counted pause: the screen has just been presented.
  virtual void Sleep(double seconds) = 0;

  // Sounds one note: waits while the one before it still sounds, starts this one and returns.
  virtual void Sound(const Note& note) = 0;

  // The time of day as "HH:MM:SS".
  virtual std::string TimeOfDay();

  // Puts the text (UTF-8) on the clipboard; false where the frontend has none.
  virtual bool CopyText(const std::string& text) { return false; }
};

// What a blind console (Console::SetBlind) stands on: it is never shown, and nobody types.
class NoFrontend final : public Frontend {
 public:
  void Present(const Screen&) override {}
  bool CollectKeys(std::deque<Key>&, bool) override { return false; }
  void Sleep(double) override {}
  void Sound(const Note&) override {}
};

// The real time of day of this machine, as "HH:MM:SS".
std::string LocalTimeOfDay();

}  // namespace wren
