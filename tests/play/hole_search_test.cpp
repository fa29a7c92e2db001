// The search that proves holes playable follows one stroke per aim and works out every weaker
// strength from it. It must find exactly what playing each of the 160 strokes on its own finds.
#include "play/hole_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <unordered_map>

#include "course/course_grid.h"
#include "frontends/headless/headless.h"
#include "host/disk_file_store.h"
#include "platform/console.h"
#include "platform/numbers.h"
#include "play/shot_entry.h"

namespace wren {
namespace {

// Plays one stroke as the game does, strength by strength; a stroke that draws a random number met
// the cup too fast and counts as luck.
class StrokeByStroke {
 public:
  explicit StrokeByStroke(const HoleLayout& layout) : layout_(layout) {
    console_.SetBlind(true);
    console_.SetRandomSource(random_);
    g_.CupX = static_cast<float>(layout.cup.x);
    g_.CupY = static_cast<float>(layout.cup.y);
    g_.HoleNumber = 1;
    g_.PlayerIndex = 1;
  }

  enum Outcome { kHoled, kRests, kAway, kLuck };
  struct Result {
    Outcome outcome;
    int x, y;
    bool operator==(const Result&) const = default;
  };

  Result Play(CourseCell at, int direction, int strength) {
    g_.CourseGrid = layout_.grid;
    g_.PlotX = g_.CupX;
    g_.PlotY = g_.CupY;
    g_.DrawColour = 1;
    PlotCell(g_);
    g_.BallX = static_cast<float>(at.x);
    g_.BallY = static_cast<float>(at.y);
    if (int16_t* cell = GridCell(g_, at.x, at.y)) *cell = 3;
    g_.TeeBallX = g_.TeeBallY = -1000;
    g_.StrokeCount = 1;
    g_.PutterDirection = static_cast<float>(direction);
    AimPutter(g_);
    g_.ShotKey = std::to_string(strength);
    random_.draws = 0;
    StrikeBall(g_);
    if (random_.draws != 0) return {kLuck, 0, 0};
    if (g_.HoleUnfinished == 0) return {kHoled, 0, 0};
    if (g_.BallX == -1000) return {kAway, 0, 0};
    return {kRests, Round(g_.BallX), Round(g_.BallY)};
  }

  // Breadth first over resting places, as the search does, every stroke played on its own.
  int Fewest(CourseCell tee) {
    auto key = [](CourseCell p) { return (p.x + 1000) * 4096 + (p.y + 1000); };
    std::unordered_map<int, int> strokes{{key(tee), 0}};
    std::deque<CourseCell> queue{tee};
    while (!queue.empty()) {
      const CourseCell at = queue.front();
      queue.pop_front();
      const int taken = strokes[key(at)];
      for (int direction = 1; direction <= 16; ++direction) {
        for (int strength = 1; strength <= 10; ++strength) {
          const Result r = Play(at, direction, strength);
          if (r.outcome == kLuck) continue;
          if (r.outcome == kHoled) return taken + 1;
          const CourseCell to = r.outcome == kAway ? tee : CourseCell{r.x, r.y};
          if (strokes.emplace(key(to), taken + 1).second) queue.push_back(to);
        }
      }
    }
    return kNoWay;
  }

 private:
  class CountingRandom final : public RandomSource {
   public:
    void Seed(int seed) override { inner.Seed(seed); }
    float Next() override {
      ++draws;
      return inner.Next();
    }
    LinearRandom inner;
    long draws = 0;
  };

  const HoleLayout& layout_;
  HeadlessFrontend frontend_;
  DiskFileStore console__files;
  Console console_{frontend_, console__files};
  CountingRandom random_;
  Game g_{console_};
};

void SetWall(HoleLayout& layout, int x, int y) {
  if (x >= 0 && y >= 0 && x < kGridSize && y < kGridSize)
    layout.grid[static_cast<size_t>(y) * kGridSize + x] = 3;
}

// The field, 1 to 39 across and down, walled all round.
HoleLayout WalledField() {
  HoleLayout layout;
  for (int i = 1; i <= 39; ++i) {
    SetWall(layout, i, 1);
    SetWall(layout, i, 39);
    SetWall(layout, 1, i);
    SetWall(layout, 39, i);
  }
  return layout;
}

// A walled field with a few straight and diagonal walls and loose wall cells, a cup and a tee of
// one to five cells, all on the field (they may land on walls).
HoleLayout RandomLayout(unsigned seed) {
  std::mt19937 random(seed);
  auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  HoleLayout layout = WalledField();
  for (int n = between(4, 16); n > 0; --n) {
    const int x = between(2, 38), y = between(2, 38), length = between(3, 25);
    const int dx = between(-1, 1), dy = between(-1, 1);
    for (int k = 0; k < length; ++k) SetWall(layout, x + k * dx, y + k * dy);
  }
  for (int n = between(10, 150); n > 0; --n) SetWall(layout, between(2, 38), between(2, 38));
  layout.cup = {between(2, 38), between(2, 20)};
  const int width = between(1, 5), left = between(2, 39 - width);
  layout.tees = TeeCells(width, left, between(24, 38));
  return layout;
}

// The seeds give holes of one to four strokes, searches of hundreds of places, tee cells with no
// sure way and cups and tees on walls.
TEST(HoleSearch, FindsWhatPlayingEveryStrokeOnItsOwnFinds) {
  for (unsigned seed = 1; seed <= 16; ++seed) {
    const HoleLayout layout = RandomLayout(seed);
    const HoleSearchResult found = SearchHole(layout, true);
    ASSERT_TRUE(found.complete);
    ASSERT_EQ(found.tees.size(), layout.tees.size());
    StrokeByStroke reference(layout);
    for (const TeeResult& tee : found.tees) {
      if (!tee.on_green || !found.cup_on_green) {
        EXPECT_EQ(tee.fewest, kNoWay);
        continue;
      }
      EXPECT_EQ(tee.fewest, reference.Fewest({tee.x, tee.y})) << "seed " << seed << " tee " << tee.x;
      int aces = 0, luck = 0, away = 0;
      for (int direction = 1; direction <= 16; ++direction) {
        for (int strength = 1; strength <= 10; ++strength) {
          const auto r = reference.Play({tee.x, tee.y}, direction, strength);
          aces += r.outcome == StrokeByStroke::kHoled;
          luck += r.outcome == StrokeByStroke::kLuck;
          away += r.outcome == StrokeByStroke::kAway;
        }
      }
      EXPECT_EQ(tee.aces, aces) << "seed " << seed;
      EXPECT_EQ(tee.luck, luck) << "seed " << seed;
      EXPECT_EQ(tee.away, away) << "seed " << seed;
    }
  }
}

// A search kept from one layout to the next finds what a fresh one does, change after change: walls
// toggled (most of them where the balls go), the cup moved, the tee moved.
TEST(HoleSearch, KeptFromOneLayoutToTheNextFindsWhatAFreshSearchFinds) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    std::mt19937 random(seed + 100);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    HoleLayout layout = RandomLayout(seed);
    HoleSearcher kept;
    for (int change = 0; change < 30; ++change) {
      const HoleSearchResult found = kept.Search(layout, false);
      const HoleSearchResult fresh = SearchHole(layout, false);
      ASSERT_EQ(found.best, fresh.best) << "seed " << seed << " change " << change;
      ASSERT_EQ(found.worst, fresh.worst) << "seed " << seed << " change " << change;
      ASSERT_EQ(found.tees.size(), fresh.tees.size());
      for (size_t t = 0; t < fresh.tees.size(); ++t) ASSERT_EQ(found.tees[t].fewest, fresh.tees[t].fewest);
      EXPECT_LE(found.places, fresh.places);
      // Nothing kept, the search is a fresh one.
      if (found.afresh) EXPECT_EQ(found.places, fresh.places);
      const int what = between(1, 20);
      if (what == 1) {
        layout.cup = {between(2, 38), between(2, 38)};
      } else if (what == 2) {
        layout.tees = TeeCells(between(1, 4), between(2, 34), between(20, 38));
      } else {
        // Near the cup or a tee, where the strokes that matter go, or anywhere.
        const CourseCell at = what % 3 == 0   ? layout.cup
                              : what % 3 == 1 ? layout.tees.front()
                                              : CourseCell{20, 20};
        const int x = std::clamp(at.x + between(-6, 6), 0, 39), y = std::clamp(at.y + between(-6, 6), 0, 39);
        int16_t& cell = layout.grid[static_cast<size_t>(y) * kGridSize + x];
        cell = cell == 3 ? 0 : 3;
      }
    }
  }
}

// The same search on one worker and on more: every figure the same, the places searched included,
// fresh and kept from layout to layout.
TEST(HoleSearch, FindsTheSameOnOneWorkerAndOnTwo) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    const HoleLayout layout = RandomLayout(seed);
    const HoleSearchResult one = SearchHole(layout, true, nullptr, 1);
    EXPECT_EQ(SearchHole(layout, true, nullptr, 2), one) << "seed " << seed;
    EXPECT_EQ(SearchHole(layout, true, nullptr, 3), one) << "seed " << seed;
  }
  std::mt19937 random(7);
  auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  HoleLayout layout = RandomLayout(9);
  HoleSearcher alone(true, 1), together(true, 2);
  for (int change = 0; change < 20; ++change) {
    const HoleSearchResult found = alone.Search(layout, false);
    ASSERT_EQ(together.Search(layout, false), found) << "change " << change;
    int16_t& cell = layout.grid[static_cast<size_t>(between(2, 38)) * kGridSize + between(2, 38)];
    cell = cell == 3 ? 0 : 3;
  }
}

// A narrow corridor walled off from the rest of the field, the cup at its top and the tee at its
// bottom: every stroke runs along the corridor and nowhere else.
HoleLayout Corridor() {
  HoleLayout layout = WalledField();
  for (int y = 5; y <= 35; ++y) {
    SetWall(layout, 18, y);
    SetWall(layout, 22, y);
  }
  for (int x = 18; x <= 22; ++x) {
    SetWall(layout, x, 5);
    SetWall(layout, x, 35);
  }
  // Something to go round on the way.
  SetWall(layout, 19, 12);
  SetWall(layout, 20, 12);
  SetWall(layout, 21, 20);
  SetWall(layout, 20, 20);
  SetWall(layout, 19, 28);
  SetWall(layout, 20, 28);
  layout.cup = {20, 6};
  layout.tees = TeeCells(3, 19, 34);
  return layout;
}

// A change far from every stroke keeps all that was known; one that touches most of it (here, a
// wall that every stroke passed) starts afresh, which costs what a fresh search costs.
TEST(HoleSearch, AChangeThatTouchesMostPlacesStartsAfresh) {
  const HoleLayout corridor = Corridor();
  HoleSearcher searcher;
  const HoleSearchResult first = searcher.Search(corridor, false);
  EXPECT_TRUE(first.afresh);
  EXPECT_EQ(first.best, SearchHole(corridor, false).best);
  EXPECT_GT(first.places, 10);

  HoleLayout far = corridor;
  SetWall(far, 5, 5);
  const HoleSearchResult kept = searcher.Search(far, false);
  EXPECT_FALSE(kept.afresh);
  EXPECT_EQ(kept.places, 0);
  HoleSearchResult fresh = SearchHole(far, false);
  EXPECT_EQ(kept.tees, fresh.tees);

  HoleLayout moved = corridor;
  moved.grid[12 * kGridSize + 20] = 0;  // the wall in the corridor taken away...
  SetWall(moved, 20, 24);               // ...and put further down
  const HoleSearchResult again = searcher.Search(moved, false);
  fresh = SearchHole(moved, false);
  EXPECT_TRUE(again.afresh);
  EXPECT_EQ(again.places, fresh.places);
  EXPECT_EQ(again.tees, fresh.tees);

  // A moved cup changes every stroke.
  HoleLayout cup = moved;
  cup.cup = {20, 7};
  const HoleSearchResult after_cup = searcher.Search(cup, false);
  EXPECT_TRUE(after_cup.afresh);
  EXPECT_EQ(after_cup, SearchHole(cup, false));
}

TEST(HoleSearch, WallsUnderTheCupOrATeeAndTheWorstTee) {
  HoleLayout layout = RandomLayout(3);
  layout.grid.fill(0);
  layout.cup = {20, 10};
  layout.tees = TeeCells(3, 19, 30);
  HoleSearchResult open = SearchHole(layout, false);
  EXPECT_TRUE(open.cup_on_green);
  EXPECT_EQ(open.best, 1);  // straight up from the middle tee cell
  EXPECT_NE(open.worst, kNoWay);
  EXPECT_EQ(open.tees[0].aces, 0);  // without a survey nothing is counted

  SetWall(layout, 21, 30);
  const HoleSearchResult walled_tee = SearchHole(layout, false);
  EXPECT_FALSE(walled_tee.tees[2].on_green);
  EXPECT_EQ(walled_tee.tees[2].fewest, kNoWay);
  EXPECT_EQ(walled_tee.worst, kNoWay);
  EXPECT_EQ(walled_tee.best, 1);

  SetWall(layout, 20, 10);
  const HoleSearchResult walled_cup = SearchHole(layout, false);
  EXPECT_FALSE(walled_cup.cup_on_green);
  EXPECT_EQ(walled_cup.best, kNoWay);
}

TEST(HoleSearch, GivesUpWhenToldToStop) {
  const HoleLayout layout = RandomLayout(5);
  std::atomic<bool> stop{true};
  const HoleSearchResult result = SearchHole(layout, false, &stop);
  EXPECT_FALSE(result.complete);
  EXPECT_EQ(result.places, 0);
}

// A search held to a number of places finds what the whole search finds when that is enough, and
// gives up, incomplete, where it is not: at the same place on one worker or two.
TEST(HoleSearch, HeldToANumberOfPlacesGivesUpWhereItWouldPlayMore) {
  const HoleLayout layout = Corridor();
  const HoleSearchResult whole = SearchHole(layout, false);
  ASSERT_GT(whole.places, 32);
  const HoleSearchResult enough = SearchSimpleHole(layout, whole.places);
  EXPECT_TRUE(enough.complete);
  EXPECT_EQ(enough.places, whole.places);
  EXPECT_EQ(enough.worst, whole.worst);
  ASSERT_EQ(enough.tees.size(), whole.tees.size());
  for (size_t i = 0; i < whole.tees.size(); ++i) EXPECT_EQ(enough.tees[i].fewest, whole.tees[i].fewest);
  for (int workers : {1, 2}) {
    const HoleSearchResult held = SearchSimpleHole(layout, whole.places - 16, workers);
    EXPECT_FALSE(held.complete) << workers;
    EXPECT_LE(held.places, whole.places - 16) << workers;
    EXPECT_EQ(held.places, SearchSimpleHole(layout, whole.places - 16, 1).places) << workers;
  }
}

TEST(HoleSearch, TeeCellsAsTheRoundDrawsThem) {
  struct Case {
    int width, left;
    std::vector<int> columns;
  };
  for (const Case& c : {Case{3, 5, {5, 6, 7}}, Case{1, 5, {5}}, Case{0, 5, {5}}, Case{-2, 5, {3, 4}}}) {
    std::vector<int> columns;
    for (const CourseCell& cell : TeeCells(c.width, c.left, 30)) {
      EXPECT_EQ(cell.y, 30);
      columns.push_back(cell.x);
    }
    EXPECT_EQ(columns, c.columns) << "width " << c.width;
  }
}

}  // namespace
}  // namespace wren
