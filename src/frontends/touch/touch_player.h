// The game played by touch on the page: the controls beside the picture and the phone's own keyboard,
// turned into the keys a keyboard player would type, by what the game waits for. Knows nothing of
// the browser: the page hands over what the player touched, by name, with the answer field's text,
// and lays out the controls TouchPanel says.
//
//   aiming:       "left" and "right" walk the putter as ',' and '.' do, "weaker" and "stronger"
//                 choose the strength 1..10, all four repeating while held; "strike" strikes with
//                 it; "boss" hides the game (the space bar)
//   hidden game:  "boss" brings it back
//   any key:      "go", or a tap on the "picture": Enter
//   a question:   the answer field: each change of its text types the difference, Backspace for
//                 what went and then what came (so a word the phone's keyboard corrects is
//                 typed again from where it differs); "enter" and "go" end the answer; a question
//                 of a few answers (Y/N) has a button for each, which answers it at once
//
// The controls show once the page is touched, and go again when a key of a keyboard or a pad is
// used.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/pad/held_repeat.h"
#include "frontends/pad/play_actions.h"
#include "platform/key.h"
#include "platform/key_wait.h"

namespace wren {

enum class TouchControl : uint8_t { Picture, WalkLeft, WalkRight, Weaker, Stronger, Strike, Boss, GoOn };

// A control by the name the page gives it ("left", "strike"...).
std::optional<TouchControl> TouchControlNamed(std::string_view name);

// What the page shows beside the picture.
struct TouchPanel {
  bool shown = false;  // the page was touched since a key of a keyboard or a pad was last used
  // What the controls are for: what the game waited for last, kept while it is busy (a ball
  // rolling) so that the controls do not come and go with every stroke.
  WaitKind wait = WaitKind::None;
  int strength = kFirstStrength;
  std::string choices;  // at a question of a few answers, a button for each ("YN", "12C")
  bool digits = false;  // at a question of a number: the phone's keyboard of digits
  // Counts the answers begun: each starts with an empty field, which the page empties when this
  // changes.
  int answer = 0;
  bool operator==(const TouchPanel&) const = default;
};

class TouchPlayer {
 public:
  // A question with at most this many answers has a button for each.
  static constexpr size_t kMostChoices = 3;

  // What the game waits for now (Frontend::Awaiting).
  void Await(const KeyWait& wait);

  // What the page hands over, at time `now` in seconds:
  //   "touched"                    the page was touched anywhere: the controls show
  //   a control's name, `down`     the control went down (true) or up
  //   "tick"                       the page's frame while a control is held: its repeats
  //   "field", `text`              the answer field's whole text (UTF-8), as it changed
  //   "enter", "backspace"         those keys in the answer field (Backspace only where the
  //                                field is empty, which no change of its text can tell)
  //   "answer", `text`             a question's button: its one character
  // False for a name it does not know.
  bool Handle(std::string_view what, bool down, std::string_view text, double now);

  void Press(TouchControl control, double now);
  void Release(TouchControl control);
  void Tick(double now);
  std::optional<double> NextRepeat() const { return repeat_.next(); }
  void FieldChanged(std::string_view utf8);
  void EndAnswer();
  void Answer(uint8_t character);

  // A key of a keyboard or a pad was used: the controls go until the page is touched again.
  void OtherInputUsed();

  // Moves the keys typed since the last call to the end of `keys`.
  void TakeKeys(std::deque<Key>& keys);

  const TouchPanel& panel() const { return panel_; }

 private:
  void Act(TouchControl control);
  void Do(PlayAction action) {
    if (const auto key = KeyOfAction(action, wait_, panel_.strength)) keys_.push_back(*key);
  }
  void NewAnswer();

  KeyWait wait_;
  TouchPanel panel_;
  std::optional<TouchControl> held_;
  HeldRepeat repeat_;
  std::vector<uint8_t> typed_;  // the answer as the field's changes typed it so far
  std::deque<Key> keys_;
};

}  // namespace wren
