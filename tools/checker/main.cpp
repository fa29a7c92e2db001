// wren-course-check: proves the hole files playable and draws the courses.
//
//   wren-course-check [--holes FIRST-LAST] [--threads N] [--tees] [--sheet DIR] [DIR]
//   wren-course-check --round-keys COURSE [--clock HH:MM:SS] [DIR]
//
// Checks HOLE1.DAT..HOLE36.DAT (or the holes named) in DIR ("courses" by default) and prints one
// row per hole; exits with 1 when any hole fails. --sheet writes a contact sheet of each course of
// eighteen holes to DIR/course1.png and DIR/course2.png. --round-keys writes to standard output a
// key script that plays a whole round of course 1 or 2 for one player (each stroke a sure one), the
// hall of fame included, seeded by the clock given (12:00:00 by default).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "contact_sheet.h"
#include "course_check.h"
#include "platform/failure.h"
#include "round_keys.h"

namespace {

constexpr const char* kUsage =
    "usage: wren-course-check [--holes FIRST-LAST] [--threads N] [--tees] [--sheet DIR] [--help] [DIR]\n"
    "       wren-course-check --round-keys COURSE [--clock HH:MM:SS] [DIR]\n";

[[noreturn]] void Usage(const std::string& fault) {
  std::fprintf(stderr, "wren-course-check: %s\n%s", fault.c_str(), kUsage);
  std::exit(2);
}

int Whole(const std::string& text, const char* what) {
  try {
    size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  Usage(std::string(what) + " must be a whole number, not \"" + text + "\"");
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path directory = "courses";
  std::filesystem::path sheet;
  int first = 1, last = 36;
  int threads = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
  bool show_tees = false;
  int round_course = 0;
  std::string clock = "12:00:00";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--holes") {
      const std::string range = value();
      const size_t dash = range.find('-', 1);
      first = Whole(range.substr(0, dash), "--holes");
      last = dash == std::string::npos ? first : Whole(range.substr(dash + 1), "--holes");
      if (first < 1 || last < first) Usage("--holes wants FIRST-LAST with 1 <= FIRST <= LAST");
    } else if (arg == "--threads") {
      threads = Whole(value(), "--threads");
      if (threads < 1) Usage("--threads must be at least 1");
    } else if (arg == "--sheet") {
      sheet = value();
    } else if (arg == "--round-keys") {
      round_course = Whole(value(), "--round-keys");
      if (round_course != 1 && round_course != 2) Usage("--round-keys wants course 1 or 2");
    } else if (arg == "--clock") {
      clock = value();
    } else if (arg == "--tees") {
      show_tees = true;
    } else if (arg == "--help") {
      std::printf("%s", kUsage);
      std::printf(
          "Proves the hole files HOLE1.DAT..HOLE36.DAT in DIR (\"courses\" by default) playable within\n"
          "par from every tee cell; exits with 1 when a hole fails. --sheet draws each course into\n"
          "DIR/course1.png and DIR/course2.png.\n");
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      Usage("unknown option " + arg);
    } else {
      directory = arg;
    }
  }

  if (round_course != 0) {
    try {
      std::fputs(wren::RoundKeys(directory, round_course, clock).c_str(), stdout);
    } catch (const wren::GameFailure& failure) {
      std::fprintf(stderr, "wren-course-check: %s\n", failure.what());
      return 1;
    }
    return 0;
  }

  std::vector<int> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(n);
  const std::vector<wren::HoleReport> reports = wren::CheckHoles(directory, numbers, threads);
  std::printf("%s\n", wren::ReportHeader().c_str());
  int failed = 0;
  for (const wren::HoleReport& report : reports) {
    std::printf("%s\n", wren::ReportRow(report).c_str());
    if (show_tees) {
      for (const wren::TeeResult& tee : report.tees)
        std::printf("    tee (%d, %d): fewest %d, aces %d, luck %d, away %d\n", tee.x, tee.y, tee.fewest,
                    tee.aces, tee.luck, tee.away);
    }
    if (!report.passed) ++failed;
  }
  if (failed == 0) {
    std::printf("all %zu holes can be holed out within par from every tee cell\n", reports.size());
  } else {
    std::printf("%d of %zu holes FAILED\n", failed, reports.size());
  }

  if (!sheet.empty()) {
    try {
      wren::WriteContactSheets(directory, sheet, reports);
    } catch (const wren::GameFailure& failure) {
      std::fprintf(stderr, "wren-course-check: %s\n", failure.what());
      return 1;
    }
  }
  return failed == 0 ? 0 : 1;
}
