/*
 * Builds the in-memory file store for a round of one given hole: either the hole of the day, made
 * from a date, or a hole file read from disk. Either way the hole is stored as HOLE1.DAT, so the
 * game loads it as it would the first hole of a course. Faults come back as a message in `error`
 * and an empty result, not as an exception.
 */
#include "app/given_round.h"

#include <ctime>
#include <filesystem>

#include "course/hole_file.h"
#include "host/disk_file_store.h"
#include "platform/failure.h"
#include "platform/visible_bytes.h"
#include "sharing/daily_hole.h"

namespace wren {

namespace {
constexpr const char* kGivenHole = "HOLE1.DAT";
}  // namespace

std::string LocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the +1900 and +1.
  return DateText({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

std::optional<GivenRound> PrepareGivenRound(const Options& options, std::string& error) {
  GivenRound round;
  if (options.daily) {
    // With no date given, the round uses today's local date; the text is kept in the round either
    // way.
    round.daily_date = options.daily_date.value_or(LocalDate());
    const std::optional<CalendarDate> date = ParseDate(round.daily_date);
    if (!date) {
      error = "--daily takes a day as YYYY-MM-DD, not " + VisibleBytes(round.daily_date);
      return std::nullopt;
    }
    round.files.Replace(kGivenHole, kGivenHole, MakeDailyHole(*date).text);
    return round;
  }
  const std::filesystem::path path = *options.hole_file;
  const std::string name = path.filename().string();
  try {
    DiskFileStore disk;
    const std::optional<std::string> bytes = disk.Read(path, path.string());
    if (!bytes) {
      // Read returns nothing for a missing file, which is told here rather than thrown.
      error = VisibleBytes(path.string()) + ": file not found";
      return std::nullopt;
    }
    // Read as the file it is, so that a fault is told with its own name.
    ReadHoleBytes(name, *bytes);
    round.files.Replace(kGivenHole, kGivenHole, *bytes);
  } catch (const GameFailure& failure) {
    error = failure.what();
    return std::nullopt;
  }
  return round;
}

}  // namespace wren
