#include "sharing/daily_hole.h"

#include <cstdint>

#include "course/hole_file.h"
#include "platform/failure.h"
#include "play/hole_search.h"

namespace wren {

namespace {

// Layouts tried before the day falls back on the hole every day can have.
constexpr int kMostTries = 400;
constexpr int kFewestPar = 2, kMostPar = 4;
// A layout whose proof would play the strokes of more resting places than this is passed over: it
// would keep the player waiting (a place costs some 60 microseconds), and the day has simpler ones.
constexpr int kMostPlaces = 700;

// SplitMix64: whole-number arithmetic only, the same on every machine and in every build.
class DayRandom {
 public:
  explicit DayRandom(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // From `low` to `high`, both included.
  int Between(int low, int high) {
    return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1));
  }
  bool OneIn(int n) { return Between(1, n) == 1; }

 private:
  uint64_t state_;
};

// A hole being laid out: the field's frame, the cup, the tee and the wall records. It is laid out
// with the tee below the cup; a hole turned upside down has its rows written mirrored.
struct Layout {
  int left = 1, right = 39, top = 1, bottom = 39;
  int cup_x = 20, cup_y = 5;
  int tee_width = 3, tee_left = 19, tee_row = 35;
  bool upside_down = false;
  std::string records;

  int Row(int y) const { return upside_down ? top + bottom - y : y; }
  void H(int from_x, int to_x, int y) { Add("H," + Join({from_x, to_x, Row(y)})); }
  void V(int from_y, int to_y, int x) { Add("V," + Join({Row(from_y), Row(to_y), x})); }
  // The k-th cell (from 0) lies on row start_y + (k + 1) x step_y, mirrored as every other row.
  void D(int from_x, int to_x, int step_x, int start_y, int step_y) {
    Add("D," + Join({from_x, to_x, step_x, Row(start_y), upside_down ? -step_y : step_y}));
  }

  static std::string Join(std::initializer_list<int> numbers) {
    std::string text;
    for (const int n : numbers) text += (text.empty() ? "" : ",") + std::to_string(n);
    return text;
  }
  void Add(const std::string& record) { records += record + "\r\n"; }

  // The walls around the field.
  void Frame() {
    H(left, right, top);
    H(left, right, bottom);
    V(top, bottom, left);
    V(top, bottom, right);
  }
  // A wall across the field on row `y`, open from column `gap` for `width` cells.
  void Across(int y, int gap, int width) {
    if (gap - 1 >= left + 1) H(left + 1, gap - 1, y);
    if (gap + width <= right - 1) H(gap + width, right - 1, y);
  }
};

// The kinds of walls the shipped holes are made of, each placed between the tee and the cup.
void Bank(Layout& h, DayRandom& r, int low, int high) {
  const int length = r.Between(3, 8);
  if (r.OneIn(2)) {
    const int x = r.Between(h.left + 2, h.right - 1 - length);
    h.H(x, x + length - 1, r.Between(low, high));
  } else {
    const int y = r.Between(low, std::max(low, high - length + 1));
    h.V(y, std::min(y + length - 1, high), r.Between(h.left + 3, h.right - 3));
  }
}

void Diagonal(Layout& h, DayRandom& r, int low, int high) {
  const int length = r.Between(4, 10);
  const int x = r.Between(h.left + 1, h.right - length);
  const bool down = r.OneIn(2);
  // The k-th cell lies on row start + (k + 1) x step: the run stays between `low` and `high`.
  const int start = down ? r.Between(low - 1, std::max(low - 1, high - length))
                         : r.Between(std::min(high + 1, low + length), high + 1);
  h.D(x, x + length - 1, 1, start, down ? 1 : -1);
}

void Gate(Layout& h, DayRandom& r, int low, int high) {
  const int y = r.Between(low, high);
  const int width = r.Between(3, 6);
  h.Across(y, r.Between(h.left + 1, h.right - width), width);
}

void Dogleg(Layout& h, DayRandom& r, int low, int high) {
  const int y = r.Between(low, high);
  const int reach = (h.right - h.left) * r.Between(45, 70) / 100;
  if (r.OneIn(2)) {
    h.H(h.left + 1, h.left + reach, y);
  } else {
    h.H(h.right - reach, h.right - 1, y);
  }
}

void Corridor(Layout& h, DayRandom& r, int low, int high) {
  const int width = r.Between(4, 7);
  const int x = r.Between(h.left + 2, h.right - 2 - width);
  const int from = r.Between(low, (low + high) / 2);
  const int to = r.Between((low + high) / 2, high);
  h.V(from, to, x);
  h.V(from, to, x + width);
}

Layout Sketch(DayRandom& r) {
  Layout h;
  h.left = r.OneIn(2) ? 1 : r.Between(2, 7);
  h.right = kGridSize - (r.OneIn(2) ? 1 : r.Between(2, 7));
  h.top = r.OneIn(2) ? 1 : r.Between(2, 4);
  h.bottom = kGridSize - (r.OneIn(2) ? 1 : r.Between(2, 4));
  h.upside_down = r.OneIn(3);
  h.Frame();

  h.tee_width = r.Between(1, 5);
  h.tee_row = h.bottom - r.Between(3, 6);
  h.tee_left = r.Between(h.left + 2, h.right - 1 - h.tee_width);
  h.cup_y = h.top + r.Between(3, 9);
  h.cup_x = r.Between(h.left + 2, h.right - 2);

  // Walls go between the cup's rows and the tee's, clear of both. A hole of more strokes gets gates
  // across the whole field, each open on the other side from the one before, and the rest of its
  // walls where they fall.
  const int low = h.cup_y + 2, high = h.tee_row - 2;
  // No gate one layout in five, one in three of ten, two in half of them: most days need a couple
  // of strokes, many three, a few four.
  const int draw = r.Between(1, 10);
  const int gates = draw <= 2 ? 0 : draw <= 5 ? 1 : 2;
  bool gap_left = r.OneIn(2);
  for (int k = 1; k <= gates; ++k) {
    const int y = low + (high - low) * k / (gates + 1) + r.Between(-1, 1);
    const int width = r.Between(3, 5);
    const int gap =
        gap_left ? r.Between(h.left + 1, h.left + 6) : r.Between(h.right - 5 - width, h.right - width);
    h.Across(y, gap, width);
    gap_left = !gap_left;
  }
  for (int walls = r.Between(1, 2); walls > 0; --walls) {
    switch (r.Between(0, 4)) {
      case 0:
        Bank(h, r, low, high);
        break;
      case 1:
        Diagonal(h, r, low, high);
        break;
      case 2:
        Gate(h, r, low, high);
        break;
      case 3:
        Dogleg(h, r, low, high);
        break;
      default:
        Corridor(h, r, low, high);
        break;
    }
  }
  return h;
}

std::string HoleText(const Layout& h, int reference, int par) {
  return Layout::Join({reference, par, h.cup_x, h.Row(h.cup_y), h.tee_width, h.tee_left, h.Row(h.tee_row)}) +
         "\r\n" + h.records;
}

// Every tee cell holes out for sure, and the worst of them needs 2 to 4 strokes: then the fewest
// from the worst tee cell is the par.
std::optional<int> ProvenPar(const std::string& text) {
  HoleFileContents read;
  try {
    read = ReadHoleBytes("DAILY.DAT", text);
  } catch (const GameFailure&) {
    return std::nullopt;
  }
  const HoleSearchResult found = SearchSimpleHole(LayoutOfHole(read), kMostPlaces);
  if (!found.complete || !found.cup_on_green) return std::nullopt;
  for (const TeeResult& tee : found.tees) {
    if (!tee.on_green || tee.fewest == kNoWay) return std::nullopt;
  }
  if (found.worst < kFewestPar || found.worst > kMostPar) return std::nullopt;
  return found.worst;
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<CalendarDate> ParseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto number = [&](size_t at, size_t length) {
    int value = 0;
    for (size_t i = at; i < at + length; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const CalendarDate date{number(0, 4), number(5, 2), number(8, 2)};
  if (date.year < 1 || date.month < 1 || date.month > 12) return std::nullopt;
  if (date.day < 1 || date.day > DaysInMonth(date.year, date.month)) return std::nullopt;
  return date;
}

std::string DateText(const CalendarDate& date) {
  auto digits = [](int value, size_t width) {
    std::string text = std::to_string(value);
    return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
  };
  return digits(date.year, 4) + "-" + digits(date.month, 2) + "-" + digits(date.day, 2);
}

// The proleptic Gregorian calendar counted in eras of 400 years, as civil dates are.
long DaysSinceEpoch(const CalendarDate& date) {
  const long year = date.year - (date.month <= 2 ? 1 : 0);
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long year_of_era = year - era * 400;
  const long day_of_year = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const long day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

CalendarDate DateOfDay(long days) {
  days += 719468;
  const long era = (days >= 0 ? days : days - 146096) / 146097;
  const long day_of_era = days - era * 146097;
  const long year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const long day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const long month_index = (5 * day_of_year + 2) / 153;
  const int day = static_cast<int>(day_of_year - (153 * month_index + 2) / 5 + 1);
  const int month = static_cast<int>(month_index < 10 ? month_index + 3 : month_index - 9);
  const int year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

DailyHole MakeDailyHole(const CalendarDate& date) {
  // The reference number is the day, month x 100 + day: it fits the hole's status line.
  const int reference = date.month * 100 + date.day;
  DayRandom random(static_cast<uint64_t>(DaysSinceEpoch(date)) * 0x2545F4914F6CDD1Dull);
  for (int tries = 1; tries <= kMostTries; ++tries) {
    const Layout layout = Sketch(random);
    if (const std::optional<int> par = ProvenPar(HoleText(layout, reference, kMostPar))) {
      return {HoleText(layout, reference, *par), *par, tries};
    }
  }
  // Never met among the days tried (the tests go through years of them); a hole that is always
  // proven keeps the promise if it ever happens: a bank across the middle between tee and cup.
  Layout plain;
  plain.Frame();
  plain.H(14, 26, 20);
  const std::optional<int> par = ProvenPar(HoleText(plain, reference, kMostPar));
  return {HoleText(plain, reference, par.value_or(kMostPar)), par.value_or(kMostPar), kMostTries + 1};
}

}  // namespace wren
