#include "play/hole_search.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <deque>
#include <optional>
#include <unordered_map>

#include "course/course_grid.h"
#include "platform/console.h"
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

int PlaceKey(CourseCell p) {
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

// Cells of the grid, one bit each, at 40y + x.
using CellSet = std::bitset<kGridSize * kGridSize>;

// An open cell as the strokes start on it. The motion treats any code but 3 as open and writes 0
// or 3 where the ball goes, so the cells a stroke visited are those that no longer hold it.
constexpr int16_t kUntouched = 4;

// What the strokes from one resting place gave, and the cells they may have looked at: the cells
// the ball stood on and their neighbours, for the motion looks no further than one cell from it.
struct Known {
  std::vector<Result> results;
  std::vector<Shot> strokes;  // the first stroke that gave each result
  CellSet near;
};

}  // namespace

// The searches of one hole, keeping what the strokes from each resting place gave as long as no
// cell they looked at changes.
class HoleSearcher::Places {
 public:
  explicit Places(bool keep) : keep_(keep) {
    console_.SetBlind(true);
    g_.HoleNumber = 1;
    g_.PlayerIndex = 1;
  }

  // From now on strokes are played on `layout`; what they gave on the one before is kept where
  // nothing they looked at changed.
  void Relayout(const HoleLayout& layout) {
    if (!keep_ || !(layout.cup == cup_)) {
      known_.clear();
    } else {
      CellSet changed;
      for (size_t i = 0; i < changed.size(); ++i) changed[i] = layout.grid[i] != walls_[i];
      if (changed.any()) {
        std::erase_if(known_, [&](const auto& entry) { return (entry.second.near & changed).any(); });
      }
    }
    walls_ = layout.grid;
    cup_ = layout.cup;
    start_ = layout.grid;
    for (int16_t& cell : start_) {
      if (cell == 0) cell = kUntouched;
    }
    g_.CupX = static_cast<float>(cup_.x);
    g_.CupY = static_cast<float>(cup_.y);
    g_.CourseGrid = start_;
    g_.PlotX = g_.CupX;
    g_.PlotY = g_.CupY;
    g_.DrawColour = 1;
    PlotCell(g_);
    start_ = g_.CourseGrid;
  }

  void Begin(const std::atomic<bool>* stop) {
    stop_ = stop;
    worked_out_ = 0;
  }
  bool stopped() const { return stop_ && stop_->load(std::memory_order_relaxed); }
  int worked_out() const { return worked_out_; }

  // The fewest strokes from `tee` that surely hole out, or kNoWay.
  int Fewest(CourseCell tee) {
    std::unordered_map<int, int> strokes{{PlaceKey(tee), 0}};
    std::deque<CourseCell> queue{tee};
    while (!queue.empty() && !stopped()) {
      const CourseCell at = queue.front();
      queue.pop_front();
      const int taken = strokes[PlaceKey(at)];
      for (const Result& result : Strokes(at)) {
        if (result.outcome == Outcome::Holed) return taken + 1;
        const CourseCell to = result.outcome == Outcome::Away ? tee : result.place;
        if (strokes.emplace(PlaceKey(to), taken + 1).second) queue.push_back(to);
      }
    }
    return kNoWay;
  }

  // The first stroke of a fewest-strokes sure way from `from`, a ball that leaves the green going
  // back to `tee`.
  std::optional<Shot> FirstStroke(CourseCell from, CourseCell tee) {
    std::unordered_map<int, Shot> first{{PlaceKey(from), {}}};
    std::deque<CourseCell> queue{from};
    while (!queue.empty()) {
      const CourseCell at = queue.front();
      queue.pop_front();
      const Known& known = Worked(at);
      for (size_t i = 0; i < known.results.size(); ++i) {
        const Result& result = known.results[i];
        const Shot stroke = at == from ? known.strokes[i] : first[PlaceKey(at)];
        if (result.outcome == Outcome::Holed) return stroke;
        const CourseCell to = result.outcome == Outcome::Away ? tee : result.place;
        if (first.emplace(PlaceKey(to), stroke).second) queue.push_back(to);
      }
    }
    return std::nullopt;
  }

  // How the 160 strokes from `tee` end.
  void Survey(TeeResult& tee) {
    CellSet ignored;
    for (int direction = 1; direction <= kDirections; ++direction) {
      const Results& results = Aim({tee.x, tee.y}, direction, ignored);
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

 private:
  // The distinct sure results of every stroke from `at`, worked out once per place, in the order
  // of aim and then strength.
  const std::vector<Result>& Strokes(CourseCell at) { return Worked(at).results; }

  const Known& Worked(CourseCell at) {
    auto [it, fresh] = known_.try_emplace(PlaceKey(at));
    Known& known = it->second;
    if (!fresh) return known;
    ++worked_out_;
    for (int direction = 1; direction <= kDirections; ++direction) {
      const Results& results = Aim(at, direction, known.near);
      for (int strength = 1; strength <= kStrengths; ++strength) {
        const Result& result = results[strength];
        if (result.outcome == Outcome::Luck) continue;
        if (result.outcome == Outcome::Holed) {
          // Nothing beats a drop: the search needs no other stroke from here.
          known.results.assign(1, result);
          known.strokes.assign(1, {direction, strength});
          return known;
        }
        if (std::find(known.results.begin(), known.results.end(), result) == known.results.end()) {
          known.results.push_back(result);
          known.strokes.push_back({direction, strength});
        }
      }
    }
    return known;
  }

  // Every strength of one aim from `at`, as the game plays a stroke: the cup and the ball on the
  // course, the putter aimed, the strongest key struck and followed. Adds the cells the stroke may
  // have looked at to `near`.
  const Results& Aim(CourseCell at, int direction, CellSet& near) {
    g_.CourseGrid = start_;
    g_.BallX = static_cast<float>(at.x);
    g_.BallY = static_cast<float>(at.y);
    if (int16_t* cell = GridCell(g_, at.x, at.y)) *cell = kWall;
    g_.TeeBallX = kAwayX;
    g_.TeeBallY = kAwayY;
    g_.StrokeCount = 1;
    g_.PutterDirection = static_cast<float>(direction);
    AimPutter(g_);
    g_.ShotKey = "10";
    watch_.Start();
    StrikeBall(g_, &watch_);
    if (keep_) AddNear(near);
    return watch_.Finish(g_);
  }

  // The cells the ball stood on in the stroke just played, and their neighbours.
  void AddNear(CellSet& near) const {
    constexpr size_t kRow = kGridSize * sizeof(int16_t);
    for (int y = 0; y < kGridSize; ++y) {
      const size_t row = static_cast<size_t>(y) * kGridSize;
      // Most rows the ball never reached.
      if (std::memcmp(&g_.CourseGrid[row], &start_[row], kRow) == 0) continue;
      for (int x = 0; x < kGridSize; ++x) {
        if (g_.CourseGrid[row + x] == start_[row + x]) continue;
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, kGridSize - 1); ++ny) {
          for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, kGridSize - 1); ++nx) {
            near.set(static_cast<size_t>(ny) * kGridSize + nx);
          }
        }
      }
    }
  }

  const bool keep_;                                     // what the strokes gave is kept for the next layout
  std::array<int16_t, kGridSize * kGridSize> walls_{};  // the layout's cells
  std::array<int16_t, kGridSize * kGridSize>
      start_{};  // as every stroke starts: open cells untouched, the cup
  CourseCell cup_{-1, -1};
  const std::atomic<bool>* stop_ = nullptr;
  int worked_out_ = 0;
  NoFrontend frontend_;
  MemoryFileStore files_;
  Console console_{frontend_, files_};
  Game g_{console_};
  EveryStrength watch_;
  std::unordered_map<int, Known> known_;
};

namespace {

bool OnGreen(const HoleLayout& layout, CourseCell cell) {
  if (cell.x < 0 || cell.y < 0 || cell.x >= kGridSize || cell.y >= kGridSize) return false;
  return layout.grid[static_cast<size_t>(cell.y) * kGridSize + cell.x] == 0;
}

}  // namespace

HoleSearcher::HoleSearcher(bool keep) : places_(std::make_unique<Places>(keep)) {}
HoleSearcher::~HoleSearcher() = default;

HoleSearchResult HoleSearcher::Search(const HoleLayout& layout, bool survey, const std::atomic<bool>* stop) {
  HoleSearchResult result;
  result.cup_on_green = OnGreen(layout, layout.cup);
  places_->Relayout(layout);
  places_->Begin(stop);
  for (const CourseCell& cell : layout.tees) {
    TeeResult tee{cell.x, cell.y, OnGreen(layout, cell), kNoWay};
    if (tee.on_green && result.cup_on_green) {
      tee.fewest = places_->Fewest(cell);
      if (survey) places_->Survey(tee);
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
  result.places = places_->worked_out();
  result.complete = !places_->stopped();
  return result;
}

std::optional<Shot> FirstSureStroke(const HoleLayout& layout, CourseCell from, CourseCell tee) {
  HoleSearcher::Places places(false);
  places.Relayout(layout);
  places.Begin(nullptr);
  return places.FirstStroke(from, tee);
}

HoleSearchResult SearchHole(const HoleLayout& layout, bool survey, const std::atomic<bool>* stop) {
  // Nothing is kept for another layout, so the cells the strokes looked at need not be noted.
  return HoleSearcher(false).Search(layout, survey, stop);
}

HoleLayout LayoutOfHole(const HoleFileContents& hole) {
  HoleLayout layout;
  layout.grid = hole.grid;
  layout.cup = {Round(hole.cup_x), Round(hole.cup_y)};
  layout.tees = TeeCells(Round(hole.tee_width), Round(hole.tee_left), Round(hole.tee_row));
  return layout;
}

std::vector<CourseCell> TeeCells(int width, int left, int row) {
  const int first = width < 0 ? left + width : left;
  const int last = width > 0 ? left + width - 1 : (width < 0 ? left - 1 : left);
  std::vector<CourseCell> cells;
  for (int x = first; x <= last; ++x) cells.push_back({x, row});
  return cells;
}

}  // namespace wren
