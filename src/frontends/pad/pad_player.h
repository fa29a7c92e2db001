// The game played with gamepads: what the pads do, turned into the keys a keyboard player would
// type, by what the game waits for. One pad is passed round the couch, or each player has one:
// whichever pad was used last is the active one. Knows nothing of any device; the window and the
// page hand over their pads' buttons and sticks, with the time, and draw PadOverlay.
//
//   aiming:      left and right (D-pad or stick) walk the putter as ',' and '.' do, repeating
//                while held; up and down choose the strength 1..10; the south button strikes
//                with it; Back hides the game (the space bar)
//   a question:  the on-screen keyboard: the D-pad or stick moves, the south button types the
//                selected cap, the east button takes back a letter, Start ends the answer
//   any key:     the south button or Start
//   hidden game: Back brings it back
//   anywhere:    Start and Back together end the game (while aiming as 'q' does)
//
// Start and Back act when let go, so that pressing both never also does what one of them does.
#pragma once

#include <deque>
#include <map>
#include <optional>

#include "frontends/pad/held_repeat.h"
#include "frontends/pad/onscreen_keyboard.h"
#include "frontends/pad/pad_input.h"
#include "frontends/pad/play_actions.h"
#include "platform/key.h"
#include "platform/key_wait.h"

namespace wren {

// What the frontend draws over the game's picture for the pad player.
struct PadOverlay {
  bool shown = false;  // a pad is in use: it was used last, after any key of the keyboard
  WaitKind wait = WaitKind::None;
  int strength = 5;           // while aiming
  OnScreenKeyboard keyboard;  // at a question
  PadLabels labels = PadLabels::Xbox;
  bool operator==(const PadOverlay&) const = default;
};

class PadPlayer {
 public:
  // A held direction acts at once, again after kRepeatDelay and then every kRepeatInterval.
  static constexpr double kRepeatDelay = HeldRepeat::kDelay;
  static constexpr double kRepeatInterval = HeldRepeat::kInterval;
  // The stick: an axis counts only once it has been seen resting within kDeadZone of the middle
  // (an axis resting at one end is a trigger, or broken); a direction is pressed beyond kPressed
  // and let go within kReleased.
  static constexpr int kDeadZone = 8000;
  static constexpr int kPressed = 16000;
  static constexpr int kReleased = 12000;
  static constexpr int kFirstStrength = wren::kFirstStrength;

  PadPlayer() { overlay_.strength = kFirstStrength; }

  // What the game waits for now (Frontend::Awaiting).
  void Await(const KeyWait& wait);

  // A pad's button went down or up, its stick moved, it was unplugged; `pad` is any number that
  // stays the pad's while it is plugged in, `now` a time in seconds.
  void Button(int pad, PadButton button, bool down, double now);
  void Axis(int pad, PadAxis axis, int value, double now);
  void Removed(int pad);
  void SetLabels(int pad, PadLabels labels);

  // Repeats a held direction that is due; the frontend calls it by NextRepeat() at the latest.
  void Tick(double now);
  std::optional<double> NextRepeat() const { return repeat_.next(); }

  // A key of the keyboard was typed: the pad's drawings go until a pad is used again.
  void KeyboardUsed() { overlay_.shown = false; }

  // Moves the keys typed since the last call to the end of `keys`.
  void TakeKeys(std::deque<Key>& keys);
  // Start and Back were pressed together where the game has no key to end it: the frontend ends
  // the game as closing its window does.
  bool quit_asked() const { return quit_asked_; }

  const PadOverlay& overlay() const { return overlay_; }

 private:
  struct Pad {
    bool held[kPadButtonCount] = {};
    int axis[2] = {0, 0};
    bool armed[2] = {false, false};
    std::optional<PadDirection> stick;
    std::optional<PadDirection> dpad;  // the D-pad's direction pressed last, while held
    bool together = false;             // Start and Back were down together since both were up
    PadLabels labels = PadLabels::Xbox;
  };

  void Use(int pad);
  std::optional<PadDirection> Direction(const Pad& p) const;
  void DirectionChanged(int pad, double now);
  void Act(PadDirection direction);
  void Press(int pad, PadButton button);
  void Release(Pad& p, PadButton button);
  void Do(PlayAction action) {
    if (const auto key = KeyOfAction(action, wait_, overlay_.strength)) keys_.push_back(*key);
  }

  std::map<int, Pad> pads_;
  std::optional<int> active_;
  KeyWait wait_;
  PadOverlay overlay_;
  std::optional<PadDirection> repeating_;
  HeldRepeat repeat_;
  std::deque<Key> keys_;
  bool quit_asked_ = false;
};

}  // namespace wren
