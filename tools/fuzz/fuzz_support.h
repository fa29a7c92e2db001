// What the fuzz targets share: a working directory for the whole run and a way to report a fault.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/harness.h"

namespace wren::fuzz {

// One directory for every input of the run, removed at exit.
inline const test::TempDir& WorkDir() {
  static const test::TempDir dir;
  return dir;
}

// A fault the target found: printed, then the run stops so that libFuzzer keeps the input.
[[noreturn]] inline void Fault(const std::string& what) {
  std::fprintf(stderr, "FAULT: %s\n", what.c_str());
  std::abort();
}

inline void Expect(bool holds, const std::string& what) {
  if (!holds) Fault(what);
}

// libFuzzer takes its own flags with one dash and passes over "--help", so a target asked for its
// usage would start fuzzing instead. Each target answers it first, from LLVMFuzzerInitialize.
inline void AnswerHelp(int argc, char** argv, const char* checks) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help") {
      std::printf(
          "usage: %s [-FLAG=VALUE ...] [CORPUS_DIR ...] [INPUT ...]\n%s\n"
          "With -runs=0 and a corpus it runs every input once; -help=1 lists libFuzzer's flags.\n",
          argv[0], checks);
      std::exit(0);
    }
  }
}

}  // namespace wren::fuzz
