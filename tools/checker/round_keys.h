// A key script that plays a whole round: one player through the eighteen holes of a course, each
// stroke the first of a fewest-strokes sure way into the cup, then the hall of fame and "N" to the
// play-again question. For tests of the real program on whatever courses it finds.
#pragma once

#include <filesystem>
#include <string>

namespace wren {

// The script, starting with its "#wren-golf-replay clock=..." line (the clock seeds the tee cells),
// for course 1 or 2 in `courses`. Throws GameFailure when a hole cannot be played.
std::string RoundKeys(const std::filesystem::path& courses, int course, const std::string& clock);

// The keys that aim from the putter's first place (direction 1) to `direction` and strike.
std::string StrokeKeys(int direction, int strength);

}  // namespace wren
