// What the fuzz targets share: a working directory for the whole run and a way to report a fault.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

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

}  // namespace wren::fuzz
