// What the editor's status line says of a hole, from the search of its walls, cup and tee and from
// its par: the words the course pictures use.
#pragma once

#include <string>

#include "play/hole_search.h"

namespace wren {

struct Verdict {
  // "FEWEST STROKES n" (n from every tee cell), "FEWEST STROKES a TO b" (the best and the worst
  // tee cell), "PAR TOO LOW" when the par is below the worst, or "NOT PLAYABLE".
  std::string text;
  // Why, for the last two: the fewest strokes, or what cannot be played.
  std::string detail;
};

Verdict JudgeHole(const HoleSearchResult& found, int par);

// "FEWEST STROKES 2 " or "FEWEST STROKES 1 TO 3 ", numbers as the console prints them.
std::string FewestStrokesText(int best, int worst);

}  // namespace wren
