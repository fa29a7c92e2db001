/*
 * Tests the instructions page and the set-up dialogue on a harness console fed by a key script.
 * FirstRun calls ShowInstructions and then RunSetUp, and ShowInstructions leaves the cursor on the
 * sound question for RunSetUp to read. Answers are checked by the rows they leave and by the Game
 * fields they set: SoundOn, HoleOrder, PlayerCount and PlayerNames. Two random sources stand in
 * for the console's own through SetRandomSource. CountingRandom records each seed and draw for the
 * clock-seed and computer-pick tests. ScriptedRandom hands out fixed keys so PickHoles' order can
 * be predicted.
 */
#include "shell/set_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "shell/title_screen.h"
#include "support/harness.h"

namespace wren {
namespace {

using test::Harness;
using test::RunsOutOfKeys;

// The console's own sequence, with every seed and every draw counted.
class CountingRandom final : public RandomSource {
 public:
  // Records the seed, then passes it on so the draws stay the console's own sequence.
  void Seed(int seed) override {
    seeds.push_back(seed);
    inner_.Seed(seed);
  }
  float Next() override {
    ++draws;
    return inner_.Next();
  }
  std::vector<int> seeds;
  int draws = 0;

 private:
  LinearRandom inner_;
};

// Hands out the given numbers in order, over and over.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<float> values) : values_(std::move(values)) {}
  void Seed(int) override {}
  // Cycles through the values: with three values, the fourth draw returns the first again.
  float Next() override { return values_[next_++ % values_.size()]; }

 private:
  std::vector<float> values_;
  size_t next_ = 0;
};

// The first run of the dialogue: instructions, then set-up, until the keys are used up.
bool FirstRun(Harness& h) {
  return RunsOutOfKeys([&] {
    ShowInstructions(h.game);
    RunSetUp(h.game);
  });
}

// With no keys the run stops at the sound question, which is row 15 because the page above it
// fills 14 rows.
TEST(Instructions, PageThenTheSoundQuestionOnRow15) {
  Harness h;
  ASSERT_TRUE(FirstRun(h));
  EXPECT_EQ(h.console.screen().kind(), DisplayKind::Text);
  const std::vector<std::string> page = {
      std::string(29, ' ') + "INSTRUCTIONS",
      "The WREN MEMORIAL MINIATURE GOLF game is dedicated to an itty, bitty putt",
      "putt course in Fernvale, ZZ  which was a favorite of one of this games",
      "authors.  To play you use the ',' key to move the putter left and the '.'",
      "key to move the putter right.",
      "Use the number keys (0-9) to hit the ball.  The larger the number, the",
      "harder the ball is hit.  The number 0 equates to a 10.  WARNING: hitting",
      "the ball too hard can make it pop out of the hole . Enter small 'q' to",
      "quit.",
      "",
      "SPECIAL NOTE: If the boss is looking use the spacebar to blank the",
      "screen, when he/she leaves press a lower case 'r' to bring the game back",
      "to where you left off.",
      "",
      "Do you want sound(Y/N)?",
  };
  for (int row = 1; row <= static_cast<int>(page.size()); ++row)
    EXPECT_EQ(h.Row(row), page[row - 1]) << "row " << row;
  EXPECT_EQ(h.console.cursor_row(), 15);
  // "Do you want sound(Y/N)? " is 24 characters, so the answer starts at column 25.
  EXPECT_EQ(h.console.cursor_column(), 25);
}

TEST(SetUp, FirstRunAsksOnRows15To17) {
  Harness h("Y\n1\n3");
  ASSERT_TRUE(FirstRun(h));
  EXPECT_EQ(h.Row(15), "Do you want sound(Y/N)? Y");
  EXPECT_EQ(h.Row(16), "First or second course or computer pick(1,2,C)? 1");
  EXPECT_EQ(h.Row(17), "Number of players? 3");
  EXPECT_EQ(h.Row(18), "");
  EXPECT_EQ(h.console.cursor_row(), 17);
  // Row 17 holds "Number of players? 3" (20 characters) with no Enter after it, so the cursor
  // waits at column 21.
  EXPECT_EQ(h.console.cursor_column(), 21);
}

struct ClockCase {
  const char* time;
  int seed;
};

class ClockSeeds : public ::testing::TestWithParam<ClockCase> {};

// Worked: 12:34:56 gives 34 × 100 + 56 = 3456 and 07:05:09 gives 509. The hour is not used, and
// showing the instructions seeds once without drawing.
TEST_P(ClockSeeds, AreSecondsPlusHundredTimesMinutes) {
  Harness h;
  CountingRandom random;
  h.console.SetRandomSource(random);
  h.console.SetClock(GetParam().time);
  ShowInstructions(h.game);
  EXPECT_EQ(random.seeds, std::vector<int>{GetParam().seed});
  EXPECT_EQ(random.draws, 0);
}

INSTANTIATE_TEST_SUITE_P(Times, ClockSeeds,
                         ::testing::Values(ClockCase{"12:34:56", 3456}, ClockCase{"00:00:00", 0},
                                           ClockCase{"23:59:59", 5959}, ClockCase{"07:05:09", 509}));

struct SoundCase {
  const char* answer;
  float sound_on;
};

class SoundAnswers : public ::testing::TestWithParam<SoundCase> {};

// Only "Y" and "Y" after leading spaces set SoundOn to 1. Row 16 holding the course question with
// no answer shows the sound question was not repeated.
TEST_P(SoundAnswers, OnlyACapitalYTurnsSoundOnAndTheQuestionIsAskedOnce) {
  Harness h(std::string(GetParam().answer) + "\n");
  ASSERT_TRUE(FirstRun(h));
  EXPECT_EQ(h.game.SoundOn, GetParam().sound_on);
  EXPECT_EQ(h.Row(16), "First or second course or computer pick(1,2,C)?");
}

INSTANTIATE_TEST_SUITE_P(Answers, SoundAnswers,
                         ::testing::Values(SoundCase{"Y", 1}, SoundCase{"y", 0}, SoundCase{"YES", 0},
                                           SoundCase{"N", 0}, SoundCase{"", 0}, SoundCase{"   Y", 1}));

TEST(SetUp, OtherCourseAnswersAskTheCourseQuestionAgainOnTheNextRow) {
  // "c", "3" and an empty answer are each refused. The question is asked again on the next row
  // until "2" is taken, and then the players question comes on row 20.
  Harness h("N\nc\n3\n\n2\n");
  ASSERT_TRUE(FirstRun(h));
  EXPECT_EQ(h.Row(15), "Do you want sound(Y/N)? N");
  EXPECT_EQ(h.Row(16), "First or second course or computer pick(1,2,C)? c");
  EXPECT_EQ(h.Row(17), "First or second course or computer pick(1,2,C)? 3");
  EXPECT_EQ(h.Row(18), "First or second course or computer pick(1,2,C)?");
  EXPECT_EQ(h.Row(19), "First or second course or computer pick(1,2,C)? 2");
  EXPECT_EQ(h.Row(20), "Number of players?");
}

class Courses : public ::testing::TestWithParam<std::pair<const char*, int>> {};

TEST_P(Courses, PlayTheirEighteenHoleFilesInOrder) {
  Harness h(std::string("N\n") + GetParam().first + "\n");
  ASSERT_TRUE(FirstRun(h));
  // Course 1 gives HoleOrder[i] = i; course 2 gives 18 + i, so position 1 holds hole 19.
  for (int i = 1; i <= 18; ++i) EXPECT_EQ(h.game.HoleOrder[i], GetParam().second + i - 1) << "position " << i;
}

INSTANTIATE_TEST_SUITE_P(FirstAndSecond, Courses, ::testing::Values(std::pair{"1", 1}, std::pair{"2", 19}));

struct PlayersCase {
  const char* answer;
  int count;  // 0: the question is asked again
};

class PlayerCounts : public ::testing::TestWithParam<PlayersCase> {};

TEST_P(PlayerCounts, AreTheAnswersValueRoundedDownWithinOneToTen) {
  const PlayersCase& c = GetParam();
  Harness h(std::string("N\n1\n") + c.answer + "\n");
  ASSERT_TRUE(FirstRun(h));
  // A refused count leaves the text display with the question repeated on row 18, below the
  // refused answer on row 17.
  if (c.count == 0) {
    EXPECT_EQ(h.console.screen().kind(), DisplayKind::Text);
    EXPECT_EQ(h.Row(18), "Number of players?");
    EXPECT_EQ(h.console.cursor_row(), 18);
  } else {
    EXPECT_EQ(h.game.PlayerCount, c.count);
    // An accepted count clears the screen and asks the first name on row 1.
    EXPECT_EQ(h.Row(1), "Player #1?");
  }
}

// Accepted answers are rounded down: 2.7 gives 2 and 10.9 gives 10. Leading spaces and trailing
// words are skipped, "1 0" reads as 10 and "&HA" as 10. Anything that does not land in 1 to 10,
// such as 0.99, -0.5 or 1e99, is refused.
INSTANTIATE_TEST_SUITE_P(Answers, PlayerCounts,
                         ::testing::Values(PlayersCase{"0", 0}, PlayersCase{"11", 0}, PlayersCase{"-2", 0},
                                           PlayersCase{"abc", 0}, PlayersCase{"", 0}, PlayersCase{"0.99", 0},
                                           PlayersCase{"-0.5", 0}, PlayersCase{"1e99", 0},
                                           PlayersCase{"2.7", 2}, PlayersCase{"   3", 3},
                                           PlayersCase{"3 players", 3}, PlayersCase{" 3 players", 3},
                                           PlayersCase{"1 0", 10}, PlayersCase{"10", 10},
                                           PlayersCase{"10.9", 10}, PlayersCase{"1", 1},
                                           PlayersCase{"&HA", 10}));

// After "?Redo from start" only a bare "? " prompt returns, and the accepted name is stored in
// capitals.
TEST(SetUp, ACommaInANameIsRefusedAndOnlyTheQuestionMarkIsAskedAgain) {
  Harness h("N\n1\n2\na,b\nann\nbo");
  ASSERT_TRUE(FirstRun(h));
  EXPECT_EQ(h.Row(1), "Player #1? a,b");
  EXPECT_EQ(h.Row(2), "?Redo from start");
  EXPECT_EQ(h.Row(3), "? ann");
  EXPECT_EQ(h.Row(4), "Player #2? bo");
  EXPECT_EQ(h.game.PlayerNames[1], "ANN");
}

// Only a to z change case; other bytes pass unchanged. Leading spaces are dropped but trailing
// ones are kept, and an empty name is accepted.
TEST(SetUp, NamesAreInCapitalsWithEveryOtherCharacterLeftAlone) {
  // Code page 437: 0x82 is e acute, 0x9A U umlaut; ` { @ [ lie just outside a..z and A..Z.
  const std::vector<std::pair<std::string, std::string>> names = {
      {"ann", "ANN"},
      {"o'brien", "O'BRIEN"},
      {"a1b", "A1B"},
      {"\x82t\x82", "\x82T\x82"},
      {"", ""},
      {"`az{@AZ[", "`AZ{@AZ["},
      {"  joe  ", "JOE  "},
      {"\x9Ar\x9A", "\x9AR\x9A"},
      {"Mc Kay", "MC KAY"},
      {"z", "Z"},
  };
  // Ten players, so each pair is one player's name.
  std::string keys = "N\n1\n10\n";
  for (const auto& n : names) keys += n.first + "\n";
  Harness h(keys);
  // Not run through RunsOutOfKeys: the script holds just the keys the set-up needs, so it returns.
  ShowInstructions(h.game);
  RunSetUp(h.game);
  for (size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(h.game.PlayerNames[i + 1], names[i].second) << "player " << i + 1;
  // The set-up ends on the cleared course display.
  EXPECT_EQ(h.console.screen().kind(), DisplayKind::Course);
  EXPECT_EQ(h.Text().find_first_not_of(" \n"), std::string::npos);
  EXPECT_EQ(h.console.cursor_row(), 1);
  EXPECT_EQ(h.console.cursor_column(), 1);
  EXPECT_EQ(h.game.BallSprite, kBallSprite);
  EXPECT_EQ(h.game.BlankSprite, kBlankSprite);
}

TEST(SetUp, TenPlayersAreAskedOnRowsOneToTen) {
  Harness h("N\n1\n10\na\nb\nc\nd\ne\nf\ng\nh\ni\nj");
  ASSERT_TRUE(FirstRun(h));
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(h.Row(i), "Player #" + std::to_string(i) + "? " + static_cast<char>('a' + i - 1))
        << "row " << i;
  }
  EXPECT_EQ(h.Row(11), "");
}

TEST(SetUp, NamesTheScoreBoardCannotKeepAreAskedAgainOnTheNextRow) {
  // Refused are a name in quotes and endofscore in either case. A quote inside a name is kept, as
  // ANN"S shows.
  Harness h("N\n1\n2\n\"ann\"\nendofscore\nENDOFSCORE\nann\"s\nbo");
  ASSERT_TRUE(FirstRun(h));
  EXPECT_EQ(h.Row(1), "Player #1? \"ann\"");
  EXPECT_EQ(h.Row(2), "? endofscore");
  EXPECT_EQ(h.Row(3), "? ENDOFSCORE");
  EXPECT_EQ(h.Row(4), "? ann\"s");
  EXPECT_EQ(h.Row(5), "Player #2? bo");
  EXPECT_EQ(h.game.PlayerNames[1], "ANN\"S");
}

TEST(SetUp, ANameStopsAtTheLongestLength) {
  // Seven characters too many are cut off, leaving kLongestName capitals.
  Harness h("N\n1\n1\n" + std::string(kLongestName + 7, 'w') + "\n");
  ShowInstructions(h.game);
  RunSetUp(h.game);
  EXPECT_EQ(h.game.PlayerNames[1], std::string(kLongestName, 'W'));
}

// Where the round prints a player's turn: the name and "'S TURN" from row 23 of the course display.
class TurnLineOfLongName : public ::testing::TestWithParam<size_t> {};

// Prints a name and "'S TURN" on row 23, as a turn does. Row 1 losing "TOP" shows the display
// scrolled, which must happen only for names longer than kLongestName.
TEST_P(TurnLineOfLongName, ScrollsTheCourseOnlyBeyondTheLongestName) {
  Harness h;
  Console& c = h.console;
  c.SelectDisplay(DisplayKind::Course);
  c.PrintText("TOP");
  c.Locate(23, 1);
  c.PrintText(std::string(GetParam(), 'N'));
  c.PrintText("'S TURN");
  c.NewLine();
  const bool scrolled = h.Row(1) != "TOP";
  EXPECT_EQ(scrolled, GetParam() > kLongestName);
}

INSTANTIATE_TEST_SUITE_P(Lengths, TurnLineOfLongName,
                         ::testing::Values(kLongestName, kLongestName + 1, size_t{33}));

// A computer pick takes exactly 36 draws, one key per hole.
TEST(ComputerPick, HoldsEveryHoleOnceInTheOrderOfThirtySixDraws) {
  Harness h("N\nC\n1\nann\n");
  CountingRandom random;
  h.console.SetRandomSource(random);
  ShowInstructions(h.game);
  RunSetUp(h.game);
  EXPECT_EQ(random.draws, 36);
  // HoleOrder and HolePickKey are indexed from 1, so element 0 is skipped.
  std::vector<int> holes(h.game.HoleOrder.begin() + 1, h.game.HoleOrder.end());
  // The keys end up sorted ascending, with HoleOrder following the same order.
  EXPECT_TRUE(std::is_sorted(h.game.HolePickKey.begin() + 1, h.game.HolePickKey.end()));
  std::vector<int> first_course(holes.begin(), holes.begin() + 18);
  std::sort(holes.begin(), holes.end());
  std::vector<int> all(36);
  std::iota(all.begin(), all.end(), 1);
  EXPECT_EQ(holes, all);
  // Both courses mixed: the round is not simply one of them.
  EXPECT_TRUE(std::any_of(first_course.begin(), first_course.end(), [](int f) { return f > 18; }));
  EXPECT_TRUE(std::any_of(first_course.begin(), first_course.end(), [](int f) { return f <= 18; }));
}

// The second set-up draws 36 more keys from the same sequence without seeding again, so the totals
// are one seed and 72 draws.
TEST(ComputerPick, ANewGameDrawsANewPickWithoutANewSeed) {
  Harness h("N\nC\n1\nann\nN\nC\n1\nbob\n");
  CountingRandom random;
  h.console.SetRandomSource(random);
  ShowInstructions(h.game);
  RunSetUp(h.game);
  const auto first = h.game.HoleOrder;
  RunSetUp(h.game);
  EXPECT_EQ(random.seeds.size(), 1u);
  EXPECT_EQ(random.draws, 72);
  EXPECT_FALSE(std::equal(first.begin() + 1, first.begin() + 19, h.game.HoleOrder.begin() + 1));
}

struct PickCase {
  std::vector<float> keys;
  std::vector<int> order;  // HoleOrder(1..36)
};

// Worked: Counting(36, -1) gives 36, 35, ..., 1 and Counting(1, 1) gives 1 to 36.
std::vector<int> Counting(int from, int step) {
  std::vector<int> v(36);
  for (int i = 0; i < 36; ++i) v[i] = from + step * i;
  return v;
}

class PickOrders : public ::testing::TestWithParam<PickCase> {};

// PickHoles sorts the holes by their drawn keys in ascending order. Holes with equal keys keep
// their numbering order, so a single repeated key of 0.5 leaves 1 to 36 unchanged.
TEST_P(PickOrders, FollowTheKeysAndKeepEqualKeysInPlace) {
  Harness h;
  ScriptedRandom random(GetParam().keys);
  h.console.SetRandomSource(random);
  PickHoles(h.game);
  EXPECT_EQ(std::vector<int>(h.game.HoleOrder.begin() + 1, h.game.HoleOrder.end()), GetParam().order);
}

std::vector<float> Descending() {
  std::vector<float> keys(36);
  // Hole 1 draws 35/36 and hole 36 draws 0, so the ascending sort puts 36 first and 1 last.
  for (int i = 0; i < 36; ++i) keys[i] = static_cast<float>(35 - i) / 36;
  return keys;
}

INSTANTIATE_TEST_SUITE_P(Keys, PickOrders,
                         ::testing::Values(PickCase{Descending(), Counting(36, -1)},
                                           PickCase{{0.5f}, Counting(1, 1)}));

}  // namespace
}  // namespace wren
