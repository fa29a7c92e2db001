// The hole of the day: one hole per date, the same bytes every time, always proven by the game's own
// search to hole out for sure from every tee cell in 2 to 4 strokes, its par the worst tee's fewest.
#include "sharing/daily_hole.h"

#include <gtest/gtest.h>

#include "course/hole_file.h"
#include "platform/numbers.h"
#include "play/hole_search.h"

namespace wren {
namespace {

TEST(DailyHoleDates, AreReadStrictlyAndCountedAsTheCalendarDoes) {
  struct Case {
    const char* text;
    bool valid;
    long days;  // since 1970-01-01
  };
  const Case cases[] = {
      {"1970-01-01", true, 0},
      {"1969-12-31", true, -1},
      {"2000-03-01", true, 11017},
      {"2024-02-29", true, 19782},
      {"2026-12-13", true, 20800},
      {"0001-01-01", true, -719162},
      {"9999-12-31", true, 2932896},
      {"2026-02-29", false, 0},
      {"1900-02-29", false, 0},
      {"2026-13-01", false, 0},
      {"2026-00-10", false, 0},
      {"2026-04-31", false, 0},
      {"2026-1-01", false, 0},
      {"0000-01-01", false, 0},
      {"2026-12-13x", false, 0},
      {"abcd-ef-gh", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    const std::optional<CalendarDate> date = ParseDate(c.text);
    EXPECT_EQ(date.has_value(), c.valid) << c.text;
    if (!date) continue;
    EXPECT_EQ(DaysSinceEpoch(*date), c.days) << c.text;
    EXPECT_EQ(DateOfDay(c.days), *date) << c.text;
    EXPECT_EQ(DateText(*date), c.text);
  }
  for (long day = -800000; day < 3000000; day += 997) EXPECT_EQ(DaysSinceEpoch(DateOfDay(day)), day);
}

// What the game's own search says of the day's hole.
HoleSearchResult Searched(const std::string& text) {
  return SearchHole(LayoutOfHole(ReadHoleBytes("DAILY.DAT", text)), false);
}

TEST(DailyHole, EveryDayOfAMonthIsProvenWithItsParFromTheWorstTee) {
  const long first = DaysSinceEpoch({2026, 12, 1});
  for (long day = first; day < first + 31; ++day) {
    const CalendarDate date = DateOfDay(day);
    const DailyHole hole = MakeDailyHole(date);
    SCOPED_TRACE(DateText(date) + ":\n" + hole.text);
    const HoleFileContents read = ReadHoleBytes("DAILY.DAT", hole.text);
    EXPECT_EQ(Round(read.reference), date.month * 100 + date.day);
    EXPECT_EQ(Round(read.par), hole.par);
    const HoleSearchResult found = Searched(hole.text);
    ASSERT_TRUE(found.cup_on_green);
    for (const TeeResult& tee : found.tees) EXPECT_NE(tee.fewest, kNoWay);
    EXPECT_EQ(found.worst, hole.par);
    EXPECT_GE(hole.par, 2);
    EXPECT_LE(hole.par, 4);
  }
}

TEST(DailyHole, IsTheSameBytesEveryTimeAndDiffersFromDayToDay) {
  const DailyHole first = MakeDailyHole({2026, 12, 13});
  EXPECT_EQ(MakeDailyHole({2026, 12, 13}).text, first.text);
  EXPECT_NE(MakeDailyHole({2026, 12, 14}).text, first.text);
  EXPECT_NE(MakeDailyHole({2027, 12, 13}).text, first.text);
}

}  // namespace
}  // namespace wren
