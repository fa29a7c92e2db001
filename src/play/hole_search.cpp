#include "play/hole_search.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "course/course_grid.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "platform/numbers.h"
#include "play/ball_motion.h"
#include "play/shot_entry.h"

namespace wren {

namespace {

constexpr int kDirections = 16;
constexpr int kStrengths = 10;
// Where a ball that leaves the green is sent: far off the grid, so that the motion's "back to the
// tee" can be told from a ball that stops on a tee cell, and one search serves every tee cell.
constexpr float kAwayX = -1000, kAwayY = -1000;

enum class Outcome : uint8_t { Holed, Rests, Away, Luck };

struct Result {
  Outcome outcome;
  CourseCell place;  // where the ball rests
  bool operator==(const Result&) const = default;
};

using Results = std::array<Result, kStrengths + 1>;  // by strength, 1..10

int Key(CourseCell p) {
  return (p.x + 1000) * 4096 + (p.y + 1000);
}

// Follows the strongest stroke of one aim and keeps, for every weaker one, the power it would have
// at each turn of the same path: where each runs out of power, and what each does on the cup.
class EveryStrength final : public MotionWatch {
 public:
  void Start() {
    for (int s = 1; s <= kStrengths; ++s) power_[s] = 13.0f * static_cast<float>(s);
    weakest_ = 1;
  }

  void Seen(MotionEvent event, const Game& g) override {
    switch (event) {
      case MotionEvent::Bounced:
        for (int s = weakest_; s <= kStrengths; ++s) power_[s] = PowerAfterBounce(power_[s]);
        break;
      case MotionEvent::Stepped:
        // A stronger stroke never has less power left, so the balls stop weakest first.
        for (int s = weakest_; s <= kStrengths; ++s) power_[s] = power_[s] - 1;
        for (; weakest_ <= kStrengths && power_[weakest_] < 0; ++weakest_) {
          results_[weakest_] = {Outcome::Rests, {Round(g.BallX), Round(g.BallY)}};
        }
        break;
      case MotionEvent::OnTheCup:
        // Every ball still rolling gets here: it drops, or pops out where luck decides.
        for (; weakest_ <= kStrengths; ++weakest_) {
          const bool drops = power_[weakest_] < kDroppingPower;
          results_[weakest_] = {drops ? Outcome::Holed : Outcome::Luck, {}};
        }
        break;
    }
  }

  // After the motion: the balls still rolling when the strongest was stuck or left the green.
  const Results& Finish(const Game& g) {
    const bool away = g.BallX == kAwayX;
    for (; weakest_ <= kStrengths; ++weakest_) {
      results_[weakest_] =
          away ? Result{Outcome::Away, {}} : Result{Outcome::Rests, {Round(g.BallX), Round(g.BallY)}};
    }
    return results_;
  }

 private:
  std::array<float, kStrengths + 1> power_{};
  int weakest_ = 1;  // the weakest strength whose ball still rolls
  Results results_{};
};

// One hole; every stroke starts from a copy of the hole as loaded.
class Search {
 public:
  Search(const HoleLayout& layout, const std::atomic<bool>* stop) : layout_(layout), stop_(stop) {
    console_.SetBlind(true);
    g_.CourseGrid = layout.grid;
    g_.CupX = static_cast<float>(layout.cup.x);
    g_.CupY = static_cast<float>(layout.cup.y);
    g_.HoleNumber = 1;
    g_.PlayerIndex = 1;
  }

  bool stopped() const { return stop_ && stop_->load(std::memory_order_relaxed); }

  // The fewest strokes from `tee` that surely hole out, or kNoWay.
  int Fewest(CourseCell tee) {
    std::unordered_map<int, int> strokes{{Key(tee), 0}};
    std::deque<CourseCell> queue{tee};
    while (!queue.empty() && !stopped()) {
      const CourseCell at = queue.front();
      queue.pop_front();
      const int taken = strokes[Key(at)];
      for (const Result& result : Strokes(at)) {
        if (result.outcome == Outcome::Holed) return taken + 1;
        const CourseCell to = result.outcome == Outcome::Away ? tee : result.place;
        if (strokes.emplace(Key(to), taken + 1).second) queue.push_back(to);
      }
    }
    return kNoWay;
  }

  // How the 160 strokes from `tee` end.
  void Survey(TeeResult& tee) {
    for (int direction = 1; direction <= kDirections; ++direction) {
      const Results& results = Aim({tee.x, tee.y}, direction);
      for (int strength = 1; strength <= kStrengths; ++strength) {
        switch (results[strength].outcome) {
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

  int places() const { return static_cast<int>(memo_.size()); }

 private:
  // The distinct sure results of every stroke from `at`, worked out once per place, in the order
  // of aim and then strength.
  const std::vector<Result>& Strokes(CourseCell at) {
    auto [it, fresh] = memo_.try_emplace(Key(at));
    if (!fresh) return it->second;
    std::vector<Result>& kept = it->second;
    for (int direction = 1; direction <= kDirections; ++direction) {
      const Results& results = Aim(at, direction);
      for (int strength = 1; strength <= kStrengths; ++strength) {
        const Result& result = results[strength];
        if (result.outcome == Outcome::Luck) continue;
        if (result.outcome == Outcome::Holed) {
          // Nothing beats a drop: the search needs no other stroke from here.
          kept.assign(1, result);
          return kept;
        }
        if (std::find(kept.begin(), kept.end(), result) == kept.end()) kept.push_back(result);
      }
    }
    return kept;
  }

  // Every strength of one aim from `at`, as the game plays a stroke: the cup and the ball on the
  // course, the putter aimed, the strongest key struck and followed.
  const Results& Aim(CourseCell at, int direction) {
    g_.CourseGrid = layout_.grid;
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
    g_.ShotKey = "10";
    watch_.Start();
    StrikeBall(g_, &watch_);
    return watch_.Finish(g_);
  }

  const HoleLayout& layout_;
  const std::atomic<bool>* stop_;
  HeadlessFrontend frontend_;
  Console console_{frontend_};
  Game g_{console_};
  EveryStrength watch_;
  std::unordered_map<int, std::vector<Result>> memo_;
};

bool OnGreen(const HoleLayout& layout, CourseCell cell) {
  if (cell.x < 0 || cell.y < 0 || cell.x >= kGridSize || cell.y >= kGridSize) return false;
  return layout.grid[static_cast<size_t>(cell.y) * kGridSize + cell.x] == 0;
}

}  // namespace

HoleSearchResult SearchHole(const HoleLayout& layout, bool survey, const std::atomic<bool>* stop) {
  HoleSearchResult result;
  result.cup_on_green = OnGreen(layout, layout.cup);
  Search search(layout, stop);
  for (const CourseCell& cell : layout.tees) {
    TeeResult tee{cell.x, cell.y, OnGreen(layout, cell), kNoWay};
    if (tee.on_green && result.cup_on_green) {
      tee.fewest = search.Fewest(cell);
      if (survey) search.Survey(tee);
    }
    result.tees.push_back(tee);
  }
  for (const TeeResult& tee : result.tees) {
    if (tee.fewest == kNoWay) continue;
    result.best = result.best == kNoWay ? tee.fewest : std::min(result.best, tee.fewest);
  }
  for (const TeeResult& tee : result.tees) {
    result.worst = tee.fewest == kNoWay ? kNoWay : std::max(result.worst, tee.fewest);
    if (tee.fewest == kNoWay) break;
  }
  result.places = search.places();
  result.complete = !search.stopped();
  return result;
}

std::vector<CourseCell> TeeCells(int width, int left, int row) {
  const int first = width < 0 ? left + width : left;
  const int last = width > 0 ? left + width - 1 : (width < 0 ? left - 1 : left);
  std::vector<CourseCell> cells;
  for (int x = first; x <= last; ++x) cells.push_back({x, row});
  return cells;
}

}  // namespace wren
