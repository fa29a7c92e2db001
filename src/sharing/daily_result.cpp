/*
 * Builds a one-line summary of the day's hole for sharing: the date, hole 1's par, and each player
 * with strokes recorded on hole 1, their names converted to UTF-8.
 */
#include "sharing/daily_result.h"

#include "platform/cp437.h"
#include "platform/numbers.h"

namespace wren {

std::string DailyResultLine(const std::string& date_text, Game& g) {
  std::string line = "Wren Memorial Miniature Golf, the hole of " + date_text + " (par " +
                     std::to_string(g.HolePar[1]) + "):";
  const char* separator = " ";
  for (int p = 1; p <= Round(g.PlayerCount); ++p) {
    const int strokes = ScoreCell(g, p, 1);
    if (strokes == 0) continue;
    line += separator + Cp437ToUtf8(g.PlayerNames[static_cast<size_t>(p)]) + " " + std::to_string(strokes);
    separator = ", ";
  }
  return line;
}

}  // namespace wren
