// The hole of the day over many days: each day's hole made, searched again on its own, and judged,
// with the time its making took.
#pragma once

#include <string>
#include <vector>

#include "sharing/daily_hole.h"

namespace wren {

struct DailyReport {
  std::string date;
  int par = 0;
  int tries = 0;            // layouts made before the day's was proven
  double milliseconds = 0;  // to make it, search included
  bool passed = false;      // every tee cell holes out for sure in 2 to 4 strokes, the worst's fewest is par
  std::string verdict;
};

std::vector<DailyReport> SurveyDailyHoles(const CalendarDate& first, int days);

}  // namespace wren
