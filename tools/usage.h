// How a small tool of the build answers its command line: "--help" alone gives the usage on
// standard output and status 0; arguments that do not fit give it on standard error and status 2.
#pragma once

#include <iostream>
#include <optional>
#include <string_view>

namespace wren {

// The status to end with at once, or nothing when the tool goes on.
inline std::optional<int> AnswerUsage(int argc, char** argv, bool arguments_fit, const char* usage) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::cout << usage;
    return 0;
  }
  if (!arguments_fit) {
    std::cerr << usage;
    return 2;
  }
  return std::nullopt;
}

}  // namespace wren
