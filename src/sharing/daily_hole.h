// The hole of the day: made from the date alone, with whole-number arithmetic only, so that every
// build on every machine makes the same bytes for the same day, and kept only when the game's own
// search proves that every tee cell holes out for sure, in 2 to 4 strokes from the worst of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wren {

struct CalendarDate {
  int year = 2000, month = 1, day = 1;
  bool operator==(const CalendarDate&) const = default;
};

// "YYYY-MM-DD", a real day of the years 1 to 9999; nothing otherwise.
std::optional<CalendarDate> ParseDate(std::string_view text);
std::string DateText(const CalendarDate& date);
// Days since 1970-01-01 (negative before it), and back.
long DaysSinceEpoch(const CalendarDate& date);
CalendarDate DateOfDay(long days);

struct DailyHole {
  std::string text;  // the hole file's bytes
  int par = 0;       // the fewest strokes from the worst tee cell
  int tries = 0;     // layouts made before this one was proven
};

DailyHole MakeDailyHole(const CalendarDate& date);

}  // namespace wren
