/*
 * Checks hole files by loading each one with the game's own loader on a blind console, searching
 * it for sure ways into the cup, and turning the result into a report with a verdict. CheckHoles
 * shares the holes out over a pool of threads. CheckHole fills one report from BlindHole and
 * SearchHole, and Judge runs last to set passed and verdict. SureStroke uses BlindHole again to
 * give the first stroke of a search, and ReportHeader and ReportRow print the reports as a table.
 */
#include "course_check.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "course/hole_file.h"
#include "frontends/headless/headless.h"
#include "host/disk_file_store.h"
#include "platform/console.h"
#include "platform/failure.h"
#include "platform/numbers.h"
#include "state/game.h"

namespace wren {

namespace {

std::string CellText(int x, int y) {
  std::string text = "(";
  text += std::to_string(x) + ", " + std::to_string(y) + ")";
  return text;
}

// The tests run in a fixed order, and the first one that fails gives the verdict; passed stays
// false unless every test passes. For example, par 3 with a worst tee cell of 4 strokes fails
// here, while par 4 passes.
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

// HOLEn.DAT of `directory`, loaded as the round loads it, on a console with no eyes and no ears.
struct BlindHole {
  // Members are built in the order they are declared, and the console and game need that order
  // because each is built from the ones above it; the constructor body then points order slot 1 at
  // the hole.
  BlindHole(const std::filesystem::path& directory, int number) {
    console.SetBlind(true);
    console.SetWorkingDirectory(directory);
    g.HoleOrder[1] = static_cast<int16_t>(number);
    g.HoleNumber = 1;
    g.PlayerIndex = 1;
  }
  // Throws GameFailure when the file cannot be read.
  HoleLayout Load() {
    LoadHole(g);
    HoleLayout layout;
    layout.grid = g.CourseGrid;
    // The loader's float positions are rounded to whole cells.
    layout.cup = {Round(g.CupX), Round(g.CupY)};
    layout.tees = TeeCells(Round(g.TeeWidth), Round(g.TeeLeft), Round(g.TeeRow));
    return layout;
  }

  HeadlessFrontend frontend;
  DiskFileStore console_files;
  Console console{frontend, console_files};
  Game g{console};
};

}  // namespace

HoleReport CheckHole(const std::filesystem::path& directory, int number, int workers) {
  HoleReport report;
  report.number = number;
  BlindHole hole(directory, number);
  HoleLayout layout;
  try {
    layout = hole.Load();
  } catch (const GameFailure& failure) {
    report.fault = failure.what();
    Judge(report);
    return report;
  }
  report.valid = true;
  report.reference = Round(hole.g.HoleReference);
  report.par = Round(hole.g.HeaderPar);
  const HoleSearchResult found = SearchHole(layout, true, nullptr, workers);
  report.cup_on_green = found.cup_on_green;
  report.tees = found.tees;
  report.best = found.best;
  report.worst = found.worst;
  report.places = found.places;
  Judge(report);
  return report;
}

std::pair<int, int> SureStroke(const std::filesystem::path& directory, int number, int x, int y, int tee_x,
                               int tee_y) {
  BlindHole hole(directory, number);
  const std::optional<Shot> stroke = FirstSureStroke(hole.Load(), {x, y}, {tee_x, tee_y});
  // {0, 0} stands for no sure way, since a real stroke has a strength of at least 1.
  return stroke ? std::pair{stroke->direction, stroke->strength} : std::pair{0, 0};
}

std::vector<HoleReport> CheckHoles(const std::filesystem::path& directory, const std::vector<int>& numbers,
                                   int threads) {
  std::vector<HoleReport> reports(numbers.size());
  std::atomic<size_t> next{0};
  // count is the number of threads actually run: threads, but no more than there are holes and
  // never fewer than one. Eight threads over three holes give count 3 and workers 8 / 3 = 2 each;
  // over thirty-six holes they give count 8 and workers 1.
  const int count = std::clamp(threads, 1, static_cast<int>(std::max<size_t>(numbers.size(), 1)));
  const int workers = std::max(1, threads / count);
  auto work = [&] {
    // Each thread takes the next unclaimed index from the atomic counter, so every hole is checked
    // once and its report lands in its own slot, keeping the given order.
    for (size_t i; (i = next++) < numbers.size();) reports[i] = CheckHole(directory, numbers[i], workers);
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < count; ++t) pool.emplace_back(work);
  // The calling thread works too, which is why the pool starts one thread fewer than count; every
  // thread is joined before the reports are returned.
  work();
  for (std::thread& thread : pool) thread.join();
  return reports;
}

std::string ReportHeader() {
  return "| hole | reference | par | tee cells | fewest (best tee) | fewest (worst tee) | verdict |\n"
         "|---:|---:|---:|---:|---:|---:|---|";
}

std::string ReportRow(const HoleReport& r) {
  // kNoWay prints as a dash.
  auto strokes = [](int n) { return n == kNoWay ? std::string("-") : std::to_string(n); };
  // A hole that failed to load has only its number and verdict to show.
  if (!r.valid) return "| " + std::to_string(r.number) + " | - | - | - | - | - | " + r.verdict + " |";
  return "| " + std::to_string(r.number) + " | " + std::to_string(r.reference) + " | " +
         std::to_string(r.par) + " | " + std::to_string(r.tees.size()) + " | " + strokes(r.best) + " | " +
         strokes(r.worst) + " | " + r.verdict + " |";
}

}  // namespace wren
