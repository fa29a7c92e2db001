// A round of holes given on the command line instead of the courses: one hole file (--hole), or
// the hole of the day (--daily), kept in memory as HOLE1.DAT for the game to load.
#pragma once

#include <optional>
#include <string>

#include "app/options.h"
#include "platform/file_store.h"

namespace wren {

struct GivenRound {
  MemoryFileStore files;   // HOLE1.DAT
  std::string daily_date;  // YYYY-MM-DD for the hole of the day, else empty
};

// Nothing, with a message naming the file and the fault in `error`, when the hole file cannot be
// read or the game would refuse it.
std::optional<GivenRound> PrepareGivenRound(const Options& options, std::string& error);

// Today in this machine's local time, as YYYY-MM-DD.
std::string LocalDate();

}  // namespace wren
