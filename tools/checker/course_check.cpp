#include "course_check.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <thread>
#include <unordered_map>

#include "course/course_grid.h"
#include "course/hole_file.h"
#include "platform/console.h"
#include "platform/failure.h"
#include "platform/headless.h"
#include "platform/numbers.h"
#include "play/shot_entry.h"
#include "state/game.h"

namespace wren {

namespace {

constexpr int kDirections = 16;
constexpr int kStrengths = 10;
// Where a ball that leaves the green is sent: far off the grid, so that the motion's "back to the
// tee" can be told from a ball that stops on a tee cell, and one search serves every tee cell.
constexpr float kAwayX = -1000, kAwayY = -1000;

// Counts the draws: a stroke that draws a random number met the cup too fast, and where it ends is
// luck, not aim.
class CountingRandom final : public RandomSource {
 public:
  void Seed(int seed) override { inner_.Seed(seed); }
  float Next() override {
    ++draws;
    return inner_.Next();
  }
  long draws = 0;

 private:
  LinearRandom inner_;
};

enum class Outcome : uint8_t { Holed, Rests, Away, Luck };

struct Place {
  int x, y;
  bool operator==(const Place&) const = default;
};

int Key(Place p) {
  return (p.x + 1000) * 4096 + (p.y + 1000);
}

// One hole, loaded once; every stroke starts from a copy of the freshly loaded grid.
class HoleSearch {
 public:
  HoleSearch(Game& g, CountingRandom& random) : g_(g), random_(random), walls_(g.CourseGrid) {}

  // The fewest strokes from `tee` that surely hole out, or kNoWay.
  int Fewest(Place tee) {
    std::unordered_map<int, int> strokes{{Key(tee), 0}};
    std::deque<Place> queue{tee};
    while (!queue.empty()) {
      const Place at = queue.front();
      queue.pop_front();
      const int taken = strokes[Key(at)];
      for (const auto& [outcome, next] : Strokes(at)) {
        if (outcome == Outcome::Holed) return taken + 1;
        const Place to = outcome == Outcome::Away ? tee : next;
        if (strokes.emplace(Key(to), taken + 1).second) queue.push_back(to);
      }
    }
    return kNoWay;
  }

  // How the 160 strokes from `tee` end.
  void Survey(TeeResult& tee) {
    for (int direction = 1; direction <= kDirections; ++direction) {
      for (int strength = 1; strength <= kStrengths; ++strength) {
        switch (Stroke({tee.x, tee.y}, direction, strength).first) {
          case Outcome::Holed:
            ++tee.aces;
            break;
          case Outcome::Luck:
            ++tee.luck;
            break;
          case Outcome::Away:
            ++tee.away;
            break;
          case Outcome::Rests:
            break;
        }
      }
    }
  }

  // The first stroke (direction, strength) of a fewest-strokes sure way from `from` into the cup,
  // a ball that leaves the green going back to `tee`; {0, 0} when there is none.
  std::pair<int, int> FirstStroke(Place from, Place tee) {
    std::unordered_map<int, std::pair<int, int>> first{{Key(from), {0, 0}}};
    std::deque<Place> queue{from};
    while (!queue.empty()) {
      const Place at = queue.front();
      queue.pop_front();
      const std::vector<Result>& results = Strokes(at);
      const std::vector<std::pair<int, int>>& how = how_[Key(at)];
      for (size_t i = 0; i < results.size(); ++i) {
        const std::pair<int, int> stroke = at == from ? how[i] : first[Key(at)];
        if (results[i].first == Outcome::Holed) return stroke;
        const Place to = results[i].first == Outcome::Away ? tee : results[i].second;
        if (first.emplace(Key(to), stroke).second) queue.push_back(to);
      }
    }
    return {0, 0};
  }

  int places() const { return static_cast<int>(memo_.size()); }

 private:
  using Result = std::pair<Outcome, Place>;

  // The distinct sure results of every stroke from `at`, worked out once per place.
  const std::vector<Result>& Strokes(Place at) {
    auto [it, fresh] = memo_.try_emplace(Key(at));
    if (!fresh) return it->second;
    std::vector<Result>& results = it->second;
    std::vector<std::pair<int, int>>& how = how_[Key(at)];
    bool holed = false;
    for (int direction = 1; direction <= kDirections && !holed; ++direction) {
      for (int strength = 1; strength <= kStrengths; ++strength) {
        const Result result = Stroke(at, direction, strength);
        if (result.first == Outcome::Luck) continue;
        if (result.first == Outcome::Holed) {
          // Nothing beats a drop: the search needs no other stroke from here.
          results.assign(1, result);
          how.assign(1, {direction, strength});
          holed = true;
          break;
        }
        if (std::find(results.begin(), results.end(), result) == results.end()) {
          results.push_back(result);
          how.emplace_back(direction, strength);
        }
      }
    }
    return results;
  }

  // One stroke as the game plays it: the cup and the ball on the course, the putter aimed, the
  // strength typed.
  Result Stroke(Place at, int direction, int strength) {
    g_.CourseGrid = walls_;
    g_.PlotX = g_.CupX;
    g_.PlotY = g_.CupY;
    g_.DrawColour = 1;
    PlotCell(g_);
    g_.BallX = static_cast<float>(at.x);
    g_.BallY = static_cast<float>(at.y);
    if (int16_t* cell = GridCell(g_, at.x, at.y)) *cell = 3;
    g_.TeeBallX = kAwayX;
    g_.TeeBallY = kAwayY;
    g_.StrokeCount = 1;
    g_.PutterDirection = static_cast<float>(direction);
    AimPutter(g_);
    g_.ShotKey = std::to_string(strength);
    random_.draws = 0;
    StrikeBall(g_);
    if (random_.draws != 0) return {Outcome::Luck, {}};
    if (g_.HoleUnfinished == 0) return {Outcome::Holed, {}};
    if (g_.BallX == kAwayX) return {Outcome::Away, {}};
    return {Outcome::Rests, {Round(g_.BallX), Round(g_.BallY)}};
  }

  Game& g_;
  CountingRandom& random_;
  const decltype(Game::CourseGrid) walls_;
  std::unordered_map<int, std::vector<Result>> memo_;
  std::unordered_map<int, std::vector<std::pair<int, int>>> how_;  // the stroke of each result
};

// The tee cells the round may put a ball on: floor(random() x TeeWidth) + TeeLeft, 0 <= random() < 1.
std::vector<Place> TeeCells(const Game& g) {
  const int width = Round(g.TeeWidth), left = Round(g.TeeLeft), row = Round(g.TeeRow);
  const int first = width < 0 ? left + width : left;
  const int last = width > 0 ? left + width - 1 : (width < 0 ? left - 1 : left);
  std::vector<Place> cells;
  for (int x = first; x <= last; ++x) cells.push_back({x, row});
  return cells;
}

std::string CellText(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

void Judge(HoleReport& r) {
  if (!r.valid) {
    r.verdict = "FAIL: " + r.fault;
    return;
  }
  if (!r.cup_on_green) {
    r.verdict = "FAIL: the cup is on a wall";
    return;
  }
  for (const TeeResult& tee : r.tees) {
    if (!tee.on_green) {
      r.verdict = "FAIL: tee cell " + CellText(tee.x, tee.y) + " is on a wall";
      return;
    }
  }
  for (const TeeResult& tee : r.tees) {
    if (tee.fewest == kNoWay) {
      r.verdict = "FAIL: no sure way into the cup from tee cell " + CellText(tee.x, tee.y);
      return;
    }
  }
  if (r.par < r.worst) {
    r.verdict = "FAIL: par " + std::to_string(r.par) + " is below the " + std::to_string(r.worst) +
                " strokes the worst tee cell needs";
    return;
  }
  r.passed = true;
  r.verdict = "ok";
}

}  // namespace

HoleReport CheckHole(const std::filesystem::path& directory, int number) {
  HoleReport report;
  report.number = number;
  HeadlessFrontend frontend;
  Console console(frontend);
  console.SetBlind(true);
  console.SetWorkingDirectory(directory);
  CountingRandom random;
  console.SetRandomSource(random);
  Game g(console);
  g.HoleOrder[1] = static_cast<int16_t>(number);
  g.HoleNumber = 1;
  g.PlayerIndex = 1;
  try {
    LoadHole(g);
  } catch (const GameFailure& failure) {
    report.fault = failure.what();
    Judge(report);
    return report;
  }
  report.valid = true;
  report.reference = Round(g.HoleReference);
  report.par = Round(g.HeaderPar);
  report.cup_on_green = *GridCell(g, Round(g.CupX), Round(g.CupY)) == 0;

  HoleSearch search(g, random);
  for (const Place& cell : TeeCells(g)) {
    TeeResult tee{cell.x, cell.y, *GridCell(g, cell.x, cell.y) == 0, kNoWay};
    if (tee.on_green && report.cup_on_green) {
      tee.fewest = search.Fewest(cell);
      search.Survey(tee);
    }
    report.tees.push_back(tee);
  }
  for (const TeeResult& tee : report.tees) {
    if (tee.fewest == kNoWay) continue;
    report.best = report.best == kNoWay ? tee.fewest : std::min(report.best, tee.fewest);
  }
  for (const TeeResult& tee : report.tees) {
    report.worst = tee.fewest == kNoWay ? kNoWay : std::max(report.worst, tee.fewest);
    if (tee.fewest == kNoWay) break;
  }
  report.places = search.places();
  Judge(report);
  return report;
}

std::pair<int, int> SureStroke(const std::filesystem::path& directory, int number, int x, int y, int tee_x,
                               int tee_y) {
  HeadlessFrontend frontend;
  Console console(frontend);
  console.SetBlind(true);
  console.SetWorkingDirectory(directory);
  CountingRandom random;
  console.SetRandomSource(random);
  Game g(console);
  g.HoleOrder[1] = static_cast<int16_t>(number);
  g.HoleNumber = 1;
  g.PlayerIndex = 1;
  LoadHole(g);
  HoleSearch search(g, random);
  return search.FirstStroke({x, y}, {tee_x, tee_y});
}

std::vector<HoleReport> CheckHoles(const std::filesystem::path& directory, const std::vector<int>& numbers,
                                   int threads) {
  std::vector<HoleReport> reports(numbers.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < numbers.size();) reports[i] = CheckHole(directory, numbers[i]);
  };
  std::vector<std::thread> pool;
  const int count = std::clamp(threads, 1, static_cast<int>(std::max<size_t>(numbers.size(), 1)));
  for (int t = 1; t < count; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
  return reports;
}

std::string ReportHeader() {
  return "| hole | reference | par | tee cells | fewest (best tee) | fewest (worst tee) | verdict |\n"
         "|---:|---:|---:|---:|---:|---:|---|";
}

std::string ReportRow(const HoleReport& r) {
  auto strokes = [](int n) { return n == kNoWay ? std::string("-") : std::to_string(n); };
  if (!r.valid) return "| " + std::to_string(r.number) + " | - | - | - | - | - | " + r.verdict + " |";
  return "| " + std::to_string(r.number) + " | " + std::to_string(r.reference) + " | " +
         std::to_string(r.par) + " | " + std::to_string(r.tees.size()) + " | " + strokes(r.best) + " | " +
         strokes(r.worst) + " | " + r.verdict + " |";
}

}  // namespace wren
