// The course checker: reads hole files with the game's own reader and plays them with the game's own
// ball motion, blind, to prove that every tee cell can hole out within par.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "play/hole_search.h"

namespace wren {

struct HoleReport {
  int number = 0;      // the hole file's number
  bool valid = false;  // the game reads the file without a failure
  std::string fault;   // the reader's message when it does not
  int reference = 0, par = 0;
  bool cup_on_green = false;
  std::vector<TeeResult> tees;
  int best = kNoWay, worst = kNoWay;  // fewest strokes from the best and the worst tee cell
  int places = 0;                     // resting places searched
  bool passed = false;
  std::string verdict;  // "ok", or what is wrong
};

// Checks HOLEn.DAT in `directory`, its search spread over `workers` threads.
HoleReport CheckHole(const std::filesystem::path& directory, int number, int workers = 1);
// Checks each numbered hole, spread over `threads` threads: the holes share them out, and the
// threads left over help each hole's search. The reports come in the given order.
std::vector<HoleReport> CheckHoles(const std::filesystem::path& directory, const std::vector<int>& numbers,
                                   int threads);

// The first stroke of a fewest-strokes sure way into the cup of HOLEn.DAT from cell (x, y), a ball
// that leaves the green going back to (tee_x, tee_y): the putter direction 1..16 and the strength
// 1..10, or {0, 0} when there is no sure way. Throws GameFailure when the file cannot be read.
std::pair<int, int> SureStroke(const std::filesystem::path& directory, int number, int x, int y, int tee_x,
                               int tee_y);

std::string ReportHeader();
std::string ReportRow(const HoleReport& report);

}  // namespace wren
