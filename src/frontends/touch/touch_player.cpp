/*
 * Turns the page's named touch events into the keys a keyboard player would type, queuing them in
 * keys_ until TakeKeys moves them out. Handle dispatches by name, and controls pass through Press
 * to Act, which mostly hands a PlayAction to Do and so to KeyOfAction with the current wait and
 * strength. Await records the wait that Act and Answer check, and at a question starts a fresh
 * answer. The answer field's text is mirrored in typed_, so each change is replayed as backspaces
 * followed by the new characters.
 */
#include "frontends/touch/touch_player.h"

#include <algorithm>

#include "platform/cp437.h"

namespace wren {

namespace {

struct Named {
  std::string_view name;
  TouchControl control;
};

// Searched in order by TouchControlNamed; a name not listed makes Handle return false.
constexpr Named kControls[] = {
    {"picture", TouchControl::Picture},   {"left", TouchControl::WalkLeft},
    {"right", TouchControl::WalkRight},   {"weaker", TouchControl::Weaker},
    {"stronger", TouchControl::Stronger}, {"strike", TouchControl::Strike},
    {"boss", TouchControl::Boss},         {"go", TouchControl::GoOn},
};

// The controls that act again while held.
bool Repeats(TouchControl control) {
  // Only these four start the repeat timer in Press; the others act once per press.
  return control == TouchControl::WalkLeft || control == TouchControl::WalkRight ||
         control == TouchControl::Weaker || control == TouchControl::Stronger;
}

}  // namespace

std::optional<TouchControl> TouchControlNamed(std::string_view name) {
  for (const Named& n : kControls) {
    if (n.name == name) return n.control;
  }
  return std::nullopt;
}

void TouchPlayer::Await(const KeyWait& wait) {
  wait_ = wait;
  // A None wait leaves the panel's wait as it was, so the controls stay put while the game is
  // busy.
  if (wait.kind == WaitKind::None) return;
  panel_.wait = wait.kind;
  if (wait.kind != WaitKind::Answer) return;
  // A question accepting more than kMostChoices characters gets no buttons: choices becomes empty,
  // and Answer then ignores every button.
  panel_.choices = wait.accepts.size() <= kMostChoices ? wait.accepts : "";
  panel_.digits = wait.accepts == kDigits;
  NewAnswer();
}

bool TouchPlayer::Handle(std::string_view what, bool down, std::string_view text, double now) {
  if (what == "touched") {
    panel_.shown = true;
  } else if (what == "tick") {
    Tick(now);
  } else if (what == "field") {
    FieldChanged(text);
  } else if (what == "enter") {
    EndAnswer();
  } else if (what == "backspace") {
    panel_.shown = true;
    keys_.push_back(Key::Char(kBackspace));
  } else if (what == "answer") {
    if (text.size() != 1) return false;
    Answer(static_cast<uint8_t>(text[0]));
  } else if (const auto control = TouchControlNamed(what)) {
    if (down) {
      Press(*control, now);
    } else {
      Release(*control);
    }
  } else {
    return false;
  }
  return true;
}

void TouchPlayer::Press(TouchControl control, double now) {
  panel_.shown = true;
  if (Repeats(control)) {
    held_ = control;
    repeat_.Start(now);
  }
  Act(control);
}

void TouchPlayer::Release(TouchControl control) {
  // Releasing a control other than the held one, such as Strike going up while Left is held,
  // leaves the repeat running.
  if (held_ != control) return;
  held_.reset();
  repeat_.Stop();
}

void TouchPlayer::Tick(double now) {
  // Repeats happen only here, so they come no faster than the page sends "tick".
  if (held_ && repeat_.Due(now)) Act(*held_);
}

void TouchPlayer::Act(TouchControl control) {
  switch (control) {
    case TouchControl::Picture:
      // A tap on the picture counts only while the game waits for any key.
      if (wait_.kind == WaitKind::AnyKey) Do(PlayAction::GoOn);
      break;
    case TouchControl::WalkLeft:
      Do(PlayAction::WalkLeft);
      break;
    case TouchControl::WalkRight:
      Do(PlayAction::WalkRight);
      break;
    case TouchControl::Weaker:
      if (wait_.kind == WaitKind::Aim) panel_.strength = Weaker(panel_.strength);
      break;
    case TouchControl::Stronger:
      if (wait_.kind == WaitKind::Aim) panel_.strength = Stronger(panel_.strength);
      break;
    case TouchControl::Strike:
      Do(PlayAction::Strike);
      break;
    case TouchControl::Boss:
      Do(PlayAction::Boss);
      break;
    case TouchControl::GoOn:
      if (wait_.kind == WaitKind::Answer) {
        EndAnswer();
      } else {
        Do(PlayAction::GoOn);
      }
      break;
  }
}

void TouchPlayer::FieldChanged(std::string_view utf8) {
  panel_.shown = true;
  const std::string text = Utf8ToCp437(utf8);
  const std::vector<uint8_t> now(text.begin(), text.end());
  // Length of the common prefix: with typed_ "hte" and the field now "the", same is 1, so two
  // backspaces and then "he" are queued.
  const size_t same = static_cast<size_t>(
      std::mismatch(typed_.begin(), typed_.end(), now.begin(), now.end()).first - typed_.begin());
  for (size_t i = same; i < typed_.size(); ++i) keys_.push_back(Key::Char(kBackspace));
  for (size_t i = same; i < now.size(); ++i) keys_.push_back(Key::Char(now[i]));
  typed_ = now;
}

void TouchPlayer::EndAnswer() {
  panel_.shown = true;
  keys_.push_back(Key::Char(kEnter));
  NewAnswer();
}

void TouchPlayer::Answer(uint8_t character) {
  if (wait_.kind != WaitKind::Answer ||
      panel_.choices.find(static_cast<char>(character)) == std::string::npos)
    return;
  panel_.shown = true;
  // What was typed in the field goes first: the button is the whole answer.
  for (size_t i = 0; i < typed_.size(); ++i) keys_.push_back(Key::Char(kBackspace));
  keys_.push_back(Key::Char(character));
  EndAnswer();
}

void TouchPlayer::NewAnswer() {
  typed_.clear();
  // The changed count tells the page to empty its field, and typed_ is cleared to match.
  ++panel_.answer;
}

void TouchPlayer::OtherInputUsed() {
  panel_.shown = false;
  // A held control is dropped too, so its repeats stop.
  held_.reset();
  repeat_.Stop();
}

void TouchPlayer::TakeKeys(std::deque<Key>& keys) {
  keys.insert(keys.end(), keys_.begin(), keys_.end());
  keys_.clear();
}

}  // namespace wren
