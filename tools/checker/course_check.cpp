#include "course_check.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "course/hole_file.h"
#include "platform/console.h"
#include "platform/failure.h"
#include "platform/headless.h"
#include "platform/numbers.h"
#include "state/game.h"

namespace wren {

namespace {

std::string CellText(int x, int y) {
  std::string text = "(";
  text += std::to_string(x) + ", " + std::to_string(y) + ")";
  return text;
}

void Judge(HoleReport& r) {
  if (!r.valid) {
    r.verdict = "FAIL: " + r.fault;
    return;
  }
  if (!r.cup_on_green) {
    r.verdict = "FAIL: the cup is on a wall";
    return;
  }
  for (const TeeResult& tee : r.tees) {
    if (!tee.on_green) {
      r.verdict = "FAIL: tee cell " + CellText(tee.x, tee.y) + " is on a wall";
      return;
    }
  }
  for (const TeeResult& tee : r.tees) {
    if (tee.fewest == kNoWay) {
      r.verdict = "FAIL: no sure way into the cup from tee cell " + CellText(tee.x, tee.y);
      return;
    }
  }
  if (r.par < r.worst) {
    r.verdict = "FAIL: par " + std::to_string(r.par) + " is below the " + std::to_string(r.worst) +
                " strokes the worst tee cell needs";
    return;
  }
  r.passed = true;
  r.verdict = "ok";
}

}  // namespace

HoleReport CheckHole(const std::filesystem::path& directory, int number) {
  HoleReport report;
  report.number = number;
  HeadlessFrontend frontend;
  Console console(frontend);
  console.SetBlind(true);
  console.SetWorkingDirectory(directory);
  Game g(console);
  g.HoleOrder[1] = static_cast<int16_t>(number);
  g.HoleNumber = 1;
  g.PlayerIndex = 1;
  try {
    LoadHole(g);
  } catch (const GameFailure& failure) {
    report.fault = failure.what();
    Judge(report);
    return report;
  }
  report.valid = true;
  report.reference = Round(g.HoleReference);
  report.par = Round(g.HeaderPar);
  HoleLayout layout;
  layout.grid = g.CourseGrid;
  layout.cup = {Round(g.CupX), Round(g.CupY)};
  layout.tees = TeeCells(Round(g.TeeWidth), Round(g.TeeLeft), Round(g.TeeRow));
  const HoleSearchResult found = SearchHole(layout, true);
  report.cup_on_green = found.cup_on_green;
  report.tees = found.tees;
  report.best = found.best;
  report.worst = found.worst;
  report.places = found.places;
  Judge(report);
  return report;
}

std::vector<HoleReport> CheckHoles(const std::filesystem::path& directory, const std::vector<int>& numbers,
                                   int threads) {
  std::vector<HoleReport> reports(numbers.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < numbers.size();) reports[i] = CheckHole(directory, numbers[i]);
  };
  std::vector<std::thread> pool;
  const int count = std::clamp(threads, 1, static_cast<int>(std::max<size_t>(numbers.size(), 1)));
  for (int t = 1; t < count; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
  return reports;
}

std::string ReportHeader() {
  return "| hole | reference | par | tee cells | fewest (best tee) | fewest (worst tee) | verdict |\n"
         "|---:|---:|---:|---:|---:|---:|---|";
}

std::string ReportRow(const HoleReport& r) {
  auto strokes = [](int n) { return n == kNoWay ? std::string("-") : std::to_string(n); };
  if (!r.valid) return "| " + std::to_string(r.number) + " | - | - | - | - | - | " + r.verdict + " |";
  return "| " + std::to_string(r.number) + " | " + std::to_string(r.reference) + " | " +
         std::to_string(r.par) + " | " + std::to_string(r.tees.size()) + " | " + strokes(r.best) + " | " +
         strokes(r.worst) + " | " + r.verdict + " |";
}

}  // namespace wren
