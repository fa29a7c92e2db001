// Writes the small fixture course of the tests (HOLE1.DAT..HOLE36.DAT) into a directory: to replay
// a game of the soak run with wren-golf --keys, and for the web page's test build.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "support/fixture_course.h"
#include "../usage.h"

int main(int argc, char** argv) {
  constexpr const char* kUsage =
      "usage: wren-fixture-course DIR\n"
      "Writes the tests' small fixture course, HOLE1.DAT..HOLE36.DAT, into DIR.\n";
  if (const auto status = wren::AnswerUsage(argc, argv, argc == 2, kUsage)) return *status;
  std::error_code ec;
  std::filesystem::create_directories(argv[1], ec);
  if (ec) {
    std::cerr << "wren-fixture-course: cannot make " << argv[1] << ": " << ec.message() << "\n";
    return 1;
  }
  wren::test::WriteFixtureCourse(argv[1]);
  for (int n = 1; n <= 36; ++n) {
    if (!std::filesystem::exists(std::filesystem::path(argv[1]) / ("HOLE" + std::to_string(n) + ".DAT"))) {
      std::cerr << "wren-fixture-course: cannot write the hole files in " << argv[1] << "\n";
      return 1;
    }
  }
  return 0;
}
