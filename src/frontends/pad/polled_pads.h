// Pads that are looked at rather than heard from (the browsers' Gamepad API tells of no button):
// each look at a pad is compared with the one before, and what changed goes to the pad player. A
// pad's first look counts from all at rest, so that the press that made the browser show the pad
// at all is not lost.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "frontends/pad/pad_player.h"

namespace wren {

struct PadLook {
  bool standard = true;  // the buttons are numbered by the standard mapping, else as most pads number them
  uint32_t pressed = 0;  // bit n: button n is down
  double x = 0, y = 0;   // the left stick, -1..1, right and down positive
  std::string name;      // the pad's name, for its labels; empty: as in the look before
};

class PolledPads {
 public:
  void Saw(int pad, const PadLook& look, double now, PadPlayer& player);
  void Gone(int pad, PadPlayer& player);

 private:
  std::map<int, PadLook> last_;
};

}  // namespace wren
