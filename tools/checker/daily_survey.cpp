/*
 * Makes the hole of each day in a run of days and times the making. Each hole is then judged
 * afresh by reading its text back through the hole-file reader and searching it again. A day count
 * of zero or less gives no reports.
 */
#include "daily_survey.h"

#include <chrono>

#include "course/hole_file.h"
#include "platform/failure.h"
#include "platform/numbers.h"
#include "play/hole_search.h"

namespace wren {

namespace {

// The day's hole judged by a search of its own, as the checker judges a hole file.
std::string Judge(const DailyHole& hole) {
  HoleFileContents read;
  try {
    // The day's hole is read from its text under the name DAILY.DAT, and a read failure's message
    // becomes the verdict.
    read = ReadHoleBytes("DAILY.DAT", hole.text);
  } catch (const GameFailure& failure) {
    return failure.what();
  }
  const HoleSearchResult found = SearchHole(LayoutOfHole(read), false);
  if (!found.cup_on_green) return "the cup is on a wall";
  for (const TeeResult& tee : found.tees) {
    if (!tee.on_green || tee.fewest == kNoWay) return "a tee cell has no sure way into the cup";
  }
  // A worst tee cell of 1 or 5 strokes fails, and so does a par that differs from it; only "ok"
  // counts as passed.
  if (found.worst < 2 || found.worst > 4) return "the worst tee cell needs " + std::to_string(found.worst);
  if (Round(read.par) != found.worst) return "the par is not the worst tee cell's fewest strokes";
  return "ok";
}

}  // namespace

std::vector<DailyReport> SurveyDailyHoles(const CalendarDate& first, int days) {
  std::vector<DailyReport> reports;
  const long start = DaysSinceEpoch(first);
  for (long day = start; day < start + days; ++day) {
    DailyReport report;
    const CalendarDate date = DateOfDay(day);
    report.date = DateText(date);
    const auto begun = std::chrono::steady_clock::now();
    const DailyHole hole = MakeDailyHole(date);
    report.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
    report.par = hole.par;
    report.tries = hole.tries;
    report.verdict = Judge(hole);
    report.passed = report.verdict == "ok";
    reports.push_back(report);
  }
  return reports;
}

}  // namespace wren
