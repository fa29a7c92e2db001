// wren-course-check: proves the hole files playable and draws the courses.
//
//   wren-course-check [--holes FIRST-LAST] [--threads N] [--tees] [--sheet DIR] [DIR]
//   wren-course-check --round-keys COURSE [--clock HH:MM:SS] [DIR]
//   wren-course-check --link [--holes FIRST-LAST] [DIR]
//   wren-course-check --daily YYYY-MM-DD DAYS
//
// Checks HOLE1.DAT..HOLE36.DAT (or the holes named) in DIR ("courses" by default) and prints one
// row per hole; exits with 1 when any hole fails. --sheet writes a contact sheet of each course of
// eighteen holes to DIR/course1.png and DIR/course2.png. --round-keys writes to standard output a
// key script that plays a whole round of course 1 or 2 for one player (each stroke a sure one), the
// hall of fame included, seeded by the clock given (12:00:00 by default). --link checks one hole or
// a course of eighteen (1-18 unless --holes says otherwise) and prints the link that carries it.
// --daily makes the hole of each of DAYS days from the one given, proves each again, and prints one
// row a day with the time its making took.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "contact_sheet.h"
#include "course/hole_file.h"
#include "course_check.h"
#include "daily_survey.h"
#include "host/file_io.h"
#include "host/page_address.h"
#include "host/zlib_compression.h"
#include "platform/failure.h"
#include "round_keys.h"
#include "sharing/hole_links.h"

namespace {

constexpr const char* kUsage =
    "usage: wren-course-check [--holes FIRST-LAST] [--threads N] [--tees] [--sheet DIR] [--help] [DIR]\n"
    "       wren-course-check --round-keys COURSE [--clock HH:MM:SS] [DIR]\n"
    "       wren-course-check --link [--holes FIRST-LAST] [DIR]\n"
    "       wren-course-check --daily YYYY-MM-DD DAYS\n";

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

// The link of the checked holes: one hole, or a course of eighteen.
int PrintLink(const std::filesystem::path& directory, const std::vector<int>& numbers,
              const std::vector<wren::HoleReport>& reports) {
  if (numbers.size() != 1 && numbers.size() != static_cast<size_t>(wren::kCourseHoles)) {
    Usage("--link makes a link of one hole or of a course of eighteen, not of " +
          std::to_string(numbers.size()));
  }
  bool passed = true;
  for (const wren::HoleReport& report : reports) {
    if (report.passed) continue;
    std::fprintf(stderr, "wren-course-check: HOLE%d.DAT: %s\n", report.number, report.verdict.c_str());
    passed = false;
  }
  if (!passed) {
    std::fprintf(stderr, "wren-course-check: no link is made of holes that fail the check\n");
    return 1;
  }
  std::vector<std::string> holes;
  try {
    for (const int number : numbers) {
      const std::string name = wren::HoleFileNameOf(number);
      holes.push_back(wren::ReadWholeFile(directory / name, name).value_or(""));
    }
  } catch (const wren::GameFailure& failure) {
    std::fprintf(stderr, "wren-course-check: %s\n", failure.what());
    return 1;
  }
  const wren::Compression compression = wren::ZlibCompression();
  const std::string fragment = holes.size() == 1 ? wren::HoleFragment(holes[0], compression)
                                                 : wren::CourseFragment(holes, compression);
  const std::string link = wren::LinkTo(wren::PageAddress(), fragment);
  if (link.size() > wren::kLongestLink) {
    std::fprintf(stderr,
                 "wren-course-check: the link would be %zu characters long, more than the %zu a link keeps\n",
                 link.size(), wren::kLongestLink);
    return 1;
  }
  std::printf("%s\n", link.c_str());
  return 0;
}

int SurveyDays(const std::string& first_text, int days) {
  const std::optional<wren::CalendarDate> first = wren::ParseDate(first_text);
  if (!first) Usage("--daily wants a day as YYYY-MM-DD, not \"" + first_text + "\"");
  if (days < 1) Usage("--daily wants at least one day");
  const std::vector<wren::DailyReport> reports = wren::SurveyDailyHoles(*first, days);
  std::printf("| day | par | layouts tried | milliseconds | verdict |\n|---|---:|---:|---:|---|\n");
  int failed = 0, pars[5] = {};
  double slowest = 0, total = 0;
  for (const wren::DailyReport& r : reports) {
    std::printf("| %s | %d | %d | %.1f | %s |\n", r.date.c_str(), r.par, r.tries, r.milliseconds,
                r.verdict.c_str());
    if (!r.passed) ++failed;
    if (r.par >= 2 && r.par <= 4) ++pars[r.par];
    slowest = std::max(slowest, r.milliseconds);
    total += r.milliseconds;
  }
  std::printf("%zu days: par 2 on %d, par 3 on %d, par 4 on %d; %.1f ms on average, %.1f ms at most\n",
              reports.size(), pars[2], pars[3], pars[4], total / reports.size(), slowest);
  if (failed != 0) std::printf("%d of %zu days FAILED\n", failed, reports.size());
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path directory = "courses";
  std::filesystem::path sheet;
  int first = 1, last = 36;
  int threads = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
  bool show_tees = false;
  bool link = false, holes_given = false;
  std::string daily_first;
  int daily_days = 0;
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
      holes_given = true;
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
    } else if (arg == "--daily") {
      daily_first = value();
      daily_days = Whole(value(), "--daily's number of days");
    } else if (arg == "--link") {
      link = true;
    } else if (arg == "--tees") {
      show_tees = true;
    } else if (arg == "--help") {
      std::printf("%s", kUsage);
      std::printf(
          "Proves the hole files HOLE1.DAT..HOLE36.DAT in DIR (\"courses\" by default) playable within\n"
          "par from every tee cell; exits with 1 when a hole fails. --sheet draws each course into\n"
          "DIR/course1.png and DIR/course2.png. --link prints the link that carries one hole or a\n"
          "course of eighteen (HOLE1.DAT..HOLE18.DAT unless --holes says otherwise) to the page at\n"
          "$WREN_GOLF_PAGE (http://127.0.0.1:8000/ when not set), once they pass the check.\n");
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      Usage("unknown option " + arg);
    } else {
      directory = arg;
    }
  }

  if (!daily_first.empty()) return SurveyDays(daily_first, daily_days);
  if (round_course != 0) {
    try {
      std::fputs(wren::RoundKeys(directory, round_course, clock).c_str(), stdout);
    } catch (const wren::GameFailure& failure) {
      std::fprintf(stderr, "wren-course-check: %s\n", failure.what());
      return 1;
    }
    return 0;
  }

  if (link && !holes_given) last = wren::kCourseHoles;
  std::vector<int> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(n);
  const std::vector<wren::HoleReport> reports = wren::CheckHoles(directory, numbers, threads);
  if (link) return PrintLink(directory, numbers, reports);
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
