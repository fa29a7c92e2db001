// The verdict on the editor's status line, from the search and the par, and the search behind it
// that runs on a thread of its own.
#include "editor/verdict.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "editor/background_search.h"
#include "editor/edited_hole.h"

namespace wren {
namespace {

// A search's result as written out: the tee cells, and the fewest strokes from the best and the
// worst of them.
HoleSearchResult Found(std::vector<TeeResult> tees, int best, int worst, bool cup_on_green = true) {
  HoleSearchResult found;
  found.cup_on_green = cup_on_green;
  found.tees = tees;
  found.best = best;
  found.worst = worst;
  return found;
}

TeeResult Tee(int x, int fewest, bool on_green = true) {
  return {x, 30, on_green, fewest};
}

struct VerdictCase {
  HoleSearchResult found;
  int par;
  const char* text;
  const char* detail;
};

class JudgeHoleTest : public testing::TestWithParam<VerdictCase> {};

TEST_P(JudgeHoleTest, SaysWhatThePicturesSay) {
  const VerdictCase& c = GetParam();
  const Verdict verdict = JudgeHole(c.found, c.par);
  EXPECT_EQ(verdict.text, c.text);
  EXPECT_EQ(verdict.detail, c.detail);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JudgeHoleTest,
    testing::Values(VerdictCase{Found({Tee(5, 2), Tee(6, 2)}, 2, 2), 3, "FEWEST STROKES 2 ", ""},
                    VerdictCase{Found({Tee(5, 1), Tee(6, 3)}, 1, 3), 3, "FEWEST STROKES 1 TO 3 ", ""},
                    VerdictCase{Found({Tee(5, 3), Tee(6, 1)}, 1, 3), 3, "FEWEST STROKES 1 TO 3 ", ""},
                    VerdictCase{Found({Tee(5, 1), Tee(6, 3)}, 1, 3), 2, "PAR TOO LOW",
                                "FEWEST STROKES 1 TO 3 "},
                    VerdictCase{Found({Tee(5, 10), Tee(6, 12)}, 10, 12), 12, "FEWEST STROKES 10 TO 12 ", ""},
                    VerdictCase{Found({Tee(5, 1), Tee(6, kNoWay)}, 1, kNoWay), 9, "NOT PLAYABLE",
                                "NO SURE WAY IN FROM TEE CELL (6, 30)"},
                    VerdictCase{Found({Tee(5, kNoWay), Tee(6, kNoWay)}, kNoWay, kNoWay), 9, "NOT PLAYABLE",
                                "NO SURE WAY IN FROM TEE CELL (5, 30)"},
                    VerdictCase{Found({Tee(5, 1), Tee(6, kNoWay, false)}, 1, kNoWay), 9, "NOT PLAYABLE",
                                "TEE CELL (6, 30) IS ON A WALL"},
                    VerdictCase{Found({Tee(5, kNoWay)}, kNoWay, kNoWay, false), 9, "NOT PLAYABLE",
                                "THE CUP IS ON A WALL"}));

// The fewest strokes from every tee cell, which is what a search finds.
std::vector<int> Fewest(const HoleSearchResult& found) {
  std::vector<int> fewest{found.best, found.worst};
  for (const TeeResult& tee : found.tees) fewest.push_back(tee.fewest);
  return fewest;
}

TEST(BackgroundSearch, GivesTheResultForTheLayoutGivenLast) {
  EditedHole hole = NewHole(1);
  const HoleLayout open = LayoutOf(hole);
  for (int x = 18; x <= 22; ++x) SetWall(hole, {x, 10}, true);
  const HoleLayout barred = LayoutOf(hole);

  BackgroundSearch search;
  search.Search(open);
  search.Search(barred);
  const HoleSearchResult expected = SearchHole(barred, false);
  EXPECT_EQ(Fewest(search.WaitForResult()), Fewest(expected));
  ASSERT_TRUE(search.Found().has_value());
  EXPECT_EQ(Fewest(*search.Found()), Fewest(expected));

  // A layout searched before has its result at once.
  search.Search(barred);
  ASSERT_TRUE(search.Found().has_value());
  EXPECT_EQ(Fewest(*search.Found()), Fewest(expected));
  search.Search(open);
  EXPECT_EQ(Fewest(search.WaitForResult()), Fewest(SearchHole(open, false)));
}

TEST(BackgroundSearch, ALayoutGivenWhileAnotherIsSearchedWins) {
  BackgroundSearch search;
  EditedHole hole = NewHole(1);
  HoleLayout last;
  for (int x = 2; x <= 38; ++x) {
    SetWall(hole, {x, 20}, x % 3 != 0);
    last = LayoutOf(hole);
    search.Search(last);
  }
  EXPECT_EQ(Fewest(search.WaitForResult()), Fewest(SearchHole(last, false)));
}

// The news that ends the editor's wait for a key comes once the verdict is there.
TEST(BackgroundSearch, TellsWhenTheResultIsFound) {
  std::mutex mutex;
  std::condition_variable told;
  int news = 0;
  BackgroundSearch search(
      [&] {
        std::lock_guard lock(mutex);
        ++news;
        told.notify_one();
      },
      60);
  const HoleLayout layout = LayoutOf(NewHole(1));
  search.Search(layout);
  std::unique_lock lock(mutex);
  ASSERT_TRUE(told.wait_for(lock, std::chrono::seconds(60), [&] { return news > 0; }));
  EXPECT_EQ(news, 1);
  ASSERT_TRUE(search.Found().has_value());
  EXPECT_EQ(Fewest(*search.Found()), Fewest(SearchHole(layout, false)));
  // Found long before its patience was over.
  EXPECT_FALSE(search.Overdue());
}

}  // namespace
}  // namespace wren
