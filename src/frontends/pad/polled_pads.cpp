/*
 * Finds what changed in each polled look at a pad by comparing it with the stored look, and calls
 * the pad player's button, axis and label methods for each change; Gone drops a pad's stored look
 * and reports the removal.
 */
#include "frontends/pad/polled_pads.h"

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

int AxisValue(double position) {
  // Clamps the position to -1..1 and rounds it to the stick's range of ±32767; for example, 0.5
  // gives 16384.
  return static_cast<int>(std::lround(std::clamp(position, -1.0, 1.0) * 32767));
}

}  // namespace

void PolledPads::Saw(int pad, const PadLook& look, double now, PadPlayer& player) {
  const auto known = last_.find(pad);
  // A pad seen for the first time is compared against a look at rest, so buttons already down
  // count as presses.
  const PadLook before = known != last_.end() ? known->second : PadLook{look.standard, 0, 0, 0, ""};
  // Labels are set on first sight, and after that only when a non-empty name differs from the
  // stored one.
  if (known == last_.end() || (!look.name.empty() && before.name != look.name))
    player.SetLabels(pad, PadLabelsOfName(look.name));
  last_[pad] = look;
  // An empty name keeps the stored name, so later name comparisons still see the real one.
  if (look.name.empty()) last_[pad].name = before.name;
  for (int number = 0; number < 32; ++number) {
    const bool down = (look.pressed >> number) & 1, was = (before.pressed >> number) & 1;
    if (down == was) continue;
    // Bits with no button in the mapping are skipped.
    const auto button = look.standard ? StandardButton(number) : FallbackButton(number);
    if (button) player.Button(pad, *button, down, now);
  }
  // Both axes are always sent on first sight, even when the stick is centred.
  if (known == last_.end() || look.x != before.x) player.Axis(pad, PadAxis::LeftX, AxisValue(look.x), now);
  if (known == last_.end() || look.y != before.y) player.Axis(pad, PadAxis::LeftY, AxisValue(look.y), now);
}

void PolledPads::Gone(int pad, PadPlayer& player) {
  // Only a pad that was seen is reported, so a second Gone does nothing.
  if (last_.erase(pad)) player.Removed(pad);
}

}  // namespace wren
