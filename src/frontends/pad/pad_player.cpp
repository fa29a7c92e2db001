/*
 * Turns pad events into the game's input. Button and Axis keep each pad's held buttons and one
 * direction, D-pad before stick; a press makes that pad the playing one, which owns the overlay,
 * and only its direction acts, at once and then through Tick and HeldRepeat. Face and small
 * buttons become keys queued for TakeKeys, or actions through Do. Await must be told of each new
 * wait, since Act and Press choose by its kind.
 */
#include "frontends/pad/pad_player.h"

#include <algorithm>
#include <cstdlib>

namespace wren {

namespace {

size_t Index(PadButton button) {
  return static_cast<size_t>(button);
}

std::optional<PadDirection> DirectionOf(PadButton button) {
  switch (button) {
    case PadButton::Up:
      return PadDirection::Up;
    case PadButton::Down:
      return PadDirection::Down;
    case PadButton::Left:
      return PadDirection::Left;
    case PadButton::Right:
      return PadDirection::Right;
    default:
      return std::nullopt;
  }
}

PadButton ButtonOf(PadDirection direction) {
  switch (direction) {
    case PadDirection::Up:
      return PadButton::Up;
    case PadDirection::Down:
      return PadButton::Down;
    case PadDirection::Left:
      return PadButton::Left;
    case PadDirection::Right:
      break;
  }
  return PadButton::Right;
}

}  // namespace

void PadPlayer::Await(const KeyWait& wait) {
  wait_ = wait;
  overlay_.wait = wait.kind;
  // Each question gets a fresh keyboard, its selection on the first cap.
  if (wait.kind == WaitKind::Answer) overlay_.keyboard = OnScreenKeyboard(wait.accepts);
}

void PadPlayer::Use(int pad) {
  if (active_ != pad) {
    // A direction another pad still holds stops repeating: this pad plays now.
    repeating_.reset();
    repeat_.Stop();
  }
  active_ = pad;
  overlay_.shown = true;
  overlay_.labels = pads_[pad].labels;
}

void PadPlayer::SetLabels(int pad, PadLabels labels) {
  pads_[pad].labels = labels;
  if (active_ == pad) overlay_.labels = labels;
}

void PadPlayer::Removed(int pad) {
  pads_.erase(pad);
  // Removing another pad changes nothing else; removing the playing one hides the overlay and
  // stops its repeat until a pad is used again.
  if (active_ != pad) return;
  active_.reset();
  overlay_.shown = false;
  repeating_.reset();
  repeat_.Stop();
}

void PadPlayer::Button(int pad, PadButton button, bool down, double now) {
  Pad& p = pads_[pad];
  // A state reported twice is ignored, so a press acts once.
  if (p.held[Index(button)] == down) return;
  p.held[Index(button)] = down;
  if (const auto direction = DirectionOf(button)) {
    if (down) {
      p.dpad = direction;
    } else if (p.dpad == direction) {
      // Another arrow still held takes over.
      p.dpad.reset();
      // Of the arrows still held, the last in this order wins: with Up and Right held, Right.
      for (PadDirection d : {PadDirection::Up, PadDirection::Down, PadDirection::Left, PadDirection::Right})
        if (p.held[Index(ButtonOf(d))]) p.dpad = d;
    }
    if (down) Use(pad);
    DirectionChanged(pad, now);
    return;
  }
  if (down) {
    Use(pad);
    Press(pad, button);
  } else {
    Release(p, button);
  }
}

void PadPlayer::Axis(int pad, PadAxis axis, int value, double now) {
  Pad& p = pads_[pad];
  const size_t a = static_cast<size_t>(axis);
  p.axis[a] = value;
  // An axis counts only after once reading inside the dead zone, so a stick already off-centre
  // when first seen moves nothing.
  if (!p.armed[a]) {
    if (std::abs(value) >= kDeadZone) return;
    p.armed[a] = true;
  }
  // An axis not yet armed reads as centred.
  const int x = p.armed[0] ? p.axis[0] : 0, y = p.armed[1] ? p.axis[1] : 0;
  std::optional<PadDirection> stick;
  // A direction held stays until its axis comes back near the middle.
  if (p.stick == PadDirection::Left && x <= -kReleased) stick = p.stick;
  if (p.stick == PadDirection::Right && x >= kReleased) stick = p.stick;
  if (p.stick == PadDirection::Up && y <= -kReleased) stick = p.stick;
  if (p.stick == PadDirection::Down && y >= kReleased) stick = p.stick;
  if (!stick && std::max(std::abs(x), std::abs(y)) >= kPressed) {
    // The larger axis decides and x wins a tie, so equal pushes left and down give Left.
    if (std::abs(x) >= std::abs(y)) {
      stick = x < 0 ? PadDirection::Left : PadDirection::Right;
    } else {
      stick = y < 0 ? PadDirection::Up : PadDirection::Down;
    }
  }
  if (stick == p.stick) return;
  p.stick = stick;
  if (stick) Use(pad);
  DirectionChanged(pad, now);
}

std::optional<PadDirection> PadPlayer::Direction(const Pad& p) const {
  return p.dpad ? p.dpad : p.stick;
}

void PadPlayer::DirectionChanged(int pad, double now) {
  if (active_ != pad) return;
  const std::optional<PadDirection> direction = Direction(pads_[pad]);
  // Only a change of direction acts and restarts the repeat; the D-pad taking over the stick's own
  // direction does nothing new.
  if (direction == repeating_) return;
  repeating_ = direction;
  repeat_.Stop();
  if (!direction) return;
  Act(*direction);
  repeat_.Start(now);
}

void PadPlayer::Tick(double now) {
  if (repeating_ && repeat_.Due(now)) Act(*repeating_);
}

void PadPlayer::Act(PadDirection direction) {
  // With no pad playing the overlay is hidden, and directions are dropped.
  if (!overlay_.shown) return;
  switch (wait_.kind) {
    case WaitKind::Aim:
      switch (direction) {
        case PadDirection::Left:
          Do(PlayAction::WalkLeft);
          break;
        case PadDirection::Right:
          Do(PlayAction::WalkRight);
          break;
        case PadDirection::Up:
          overlay_.strength = Stronger(overlay_.strength);
          break;
        case PadDirection::Down:
          overlay_.strength = Weaker(overlay_.strength);
          break;
      }
      break;
    case WaitKind::Answer:
      overlay_.keyboard.Move(direction);
      break;
    default:
      break;
  }
}

void PadPlayer::Press(int pad, PadButton button) {
  Pad& p = pads_[pad];
  switch (button) {
    case PadButton::South:
      if (wait_.kind == WaitKind::Answer) {
        keys_.push_back(overlay_.keyboard.Type());
      } else {
        Do(wait_.kind == WaitKind::Aim ? PlayAction::Strike : PlayAction::GoOn);
      }
      break;
    case PadButton::East:
      if (wait_.kind == WaitKind::Answer) keys_.push_back(Key::Char(kBackspace));
      break;
    case PadButton::Start:
    case PadButton::Back:
      // Start and Back together quit once per chord: `together` stays set until both are up, and
      // the quit is a key when the wait has one, otherwise a flag.
      if (p.held[Index(PadButton::Start)] && p.held[Index(PadButton::Back)] && !p.together) {
        p.together = true;
        if (const auto quit = KeyOfAction(PlayAction::Quit, wait_)) {
          keys_.push_back(*quit);
        } else {
          quit_asked_ = true;
        }
      }
      break;
    default:
      break;
  }
}

void PadPlayer::Release(Pad& p, PadButton button) {
  if (button != PadButton::Start && button != PadButton::Back) return;
  if (p.together) {
    if (!p.held[Index(PadButton::Start)] && !p.held[Index(PadButton::Back)]) p.together = false;
    return;
  }
  // A small button alone acts on release, so the first half of a chord does nothing; after a chord
  // neither release acts.
  Do(button == PadButton::Start ? PlayAction::GoOn : PlayAction::Boss);
}

void PadPlayer::TakeKeys(std::deque<Key>& keys) {
  keys.insert(keys.end(), keys_.begin(), keys_.end());
  keys_.clear();
}

}  // namespace wren
