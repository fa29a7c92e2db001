/*
 * Turns a hole search into the status line's words. Checks run in a fixed order (the cup, then
 * every tee cell's ground, then every tee cell's way in) and the first failure is the verdict;
 * only a hole passing all of them gets its stroke range, judged against par.
 */
#include "editor/verdict.h"

#include "platform/numbers.h"

namespace wren {

namespace {

std::string CellText(const TeeResult& tee) {
  std::string text = "(";
  text += std::to_string(tee.x) + ", " + std::to_string(tee.y) + ")";
  return text;
}

}  // namespace

std::string FewestStrokesText(int best, int worst) {
  std::string text = "FEWEST STROKES" + NumberText(best) + " ";
  if (worst != best) text += "TO" + NumberText(worst) + " ";
  return text;
}

Verdict JudgeHole(const HoleSearchResult& found, int par) {
  if (!found.cup_on_green) return {"NOT PLAYABLE", "THE CUP IS ON A WALL"};
  for (const TeeResult& tee : found.tees) {
    if (!tee.on_green) return {"NOT PLAYABLE", "TEE CELL " + CellText(tee) + " IS ON A WALL"};
  }
  for (const TeeResult& tee : found.tees) {
    if (tee.fewest == kNoWay) return {"NOT PLAYABLE", "NO SURE WAY IN FROM TEE CELL " + CellText(tee)};
  }
  const std::string fewest = FewestStrokesText(found.best, found.worst);
  // A par equal to the worst tee cell's count passes; only a par below it is too low.
  if (par < found.worst) return {"PAR TOO LOW", fewest};
  return {fewest, ""};
}

}  // namespace wren
