/*
 * Runs ShowScoreCard on a test harness and compares the screen row by row. Each test fills a
 * Game's player count, names, hole pars, score cells and score to par, then shows the card. The
 * card is a header, a par row, then a separator and a row for each player, closed by a bottom
 * rule, so n players take 3 + 2n rows. Cells too narrow for a number keep its last digits. The
 * card waits for one key, then the cleared course display comes back.
 */
#include "scoring/score_card.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "host/disk_file_store.h"
#include "support/harness.h"

namespace wren {
namespace {

using test::Harness;
using test::RunsOutOfKeys;

const std::string kHeader = "HOLE  │ 1│ 2│ 3│ 4│ 5│ 6│ 7│ 8│ 9│IN│10│11│12│13│14│15│16│17│18│OUT│BOTH│PAR│";
const std::string kSeparator =
    "══════╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪═══╪════╪═══╡";
const std::string kBottom = "══════╧══╧══╧══╧══╧══╧══╧══╧══╧══╧══╧══╧══╧══╧══╧══╧══╧══╧══╧══╧═══╧════╧═══╛";

// Joins `times` copies of text; zero or a negative count gives an empty string. Used to build runs
// of identical cells.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Shows the card with no key to end it, so that it stays on the screen to be read.
void ShowAndLeaveOpen(Harness& h) {
  ASSERT_TRUE(RunsOutOfKeys([&] { ShowScoreCard(h.game); }));
}

// Reads rows 1 through count, so element i holds row i + 1.
std::vector<std::string> Rows(const Harness& h, int count) {
  std::vector<std::string> rows;
  for (int r = 1; r <= count; ++r) rows.push_back(h.Row(r));
  return rows;
}

TEST(ScoreCard, TwoPlayersAfterThreeHoles) {
  Harness h;
  Game& g = h.game;
  g.PlayerCount = 2;
  g.PlayerNames[1] = "RED";
  g.PlayerNames[2] = "BLUEBERRY";
  const int pars[] = {3, 2, 4}, red[] = {2, 3, 4}, blue[] = {1, 5, 6};
  for (int hole = 1; hole <= 3; ++hole) {
    g.HolePar[hole] = static_cast<int16_t>(pars[hole - 1]);
    ScoreCell(g, 1, hole) = static_cast<int16_t>(red[hole - 1]);
    ScoreCell(g, 2, hole) = static_cast<int16_t>(blue[hole - 1]);
  }
  g.ScoreToPar[1] = 0;
  g.ScoreToPar[2] = 3;
  ShowAndLeaveOpen(h);

  // Worked through: PAR 3 + 2 + 4 = 9 fills IN and BOTH, RED 2 + 3 + 4 = 9, and BLUE 1 + 5 + 6 =
  // 12 with its ScoreToPar of 3 in the last column. Names are cut to six characters, so BLUEBERRY
  // shows as BLUEBE. Two players take 7 rows, so row 8 is empty.
  const std::vector<std::string> expected = {
      kHeader,    "PAR   │ 3│ 2│ 4│  │  │  │  │  │  │ 9│  │  │  │  │  │  │  │  │  │  0│   9│  0│",
      kSeparator, "RED   │ 2│ 3│ 4│  │  │  │  │  │  │ 9│  │  │  │  │  │  │  │  │  │  0│   9│  0│",
      kSeparator, "BLUEBE│ 1│ 5│ 6│  │  │  │  │  │  │12│  │  │  │  │  │  │  │  │  │  0│  12│  3│",
      kBottom,    "",
  };
  EXPECT_EQ(Rows(h, 8), expected);
  EXPECT_EQ(h.console.screen().columns(), 80);
  // The box characters are the code page's own.
  EXPECT_EQ(h.console.screen().Char(1, 7), 0xB3);
  EXPECT_EQ(h.console.screen().Char(3, 1), 0xCD);
  EXPECT_EQ(h.console.screen().Char(3, 7), 0xD8);
  EXPECT_EQ(h.console.screen().Char(3, 77), 0xB5);
  EXPECT_EQ(h.console.screen().Char(7, 7), 0xCF);
  EXPECT_EQ(h.console.screen().Char(7, 77), 0xBE);
}

TEST(ScoreCard, OnePlayerTakesFiveRowsAndAfterTheFirstHoleOnlyItsCellsAreFilled) {
  Harness h;
  Game& g = h.game;
  g.PlayerCount = 1;
  g.PlayerNames[1] = "ANN";
  g.HolePar[1] = 3;
  ScoreCell(g, 1, 1) = 5;
  g.ScoreToPar[1] = 2;
  ShowAndLeaveOpen(h);

  // Only hole 1's cell and the front-nine total are filled; the other 17 hole cells stay blank,
  // and row 6 is empty below the five rows.
  const std::vector<std::string> expected = {
      kHeader,    "PAR   │ 3" + Repeat("│  ", 8) + "│ 3" + Repeat("│  ", 9) + "│  0│   3│  0│",
      kSeparator, "ANN   │ 5" + Repeat("│  ", 8) + "│ 5" + Repeat("│  ", 9) + "│  0│   5│  2│",
      kBottom,    "",
  };
  EXPECT_EQ(Rows(h, 6), expected);
}

TEST(ScoreCard, TenPlayersFillTwentyThreeRowsAndLongNumbersKeepTheirLastDigits) {
  Harness h;
  Game& g = h.game;
  g.PlayerCount = 10;
  for (int p = 1; p <= 10; ++p) g.PlayerNames[p] = "P" + std::to_string(p);
  g.PlayerNames[10] = "NINELETTR";
  for (int hole = 1; hole <= 18; ++hole) {
    g.HolePar[hole] = 3;
    for (int p = 1; p <= 10; ++p) ScoreCell(g, p, hole) = 3;
  }
  ScoreCell(g, 1, 1) = 104;                                             // front nine 104 + 8 x 3 = 128
  ScoreCell(g, 2, 1) = 81;                                              // front nine 81 + 24 = 105
  for (int hole = 10; hole <= 18; ++hole) ScoreCell(g, 3, hole) = 200;  // back nine 1800, both 1827
  ScoreCell(g, 4, 5) = 9999;                                            // front 10023, both 10050
  g.ScoreToPar[1] = -104;
  g.ScoreToPar[2] = -3;
  g.ScoreToPar[3] = 12;
  g.ScoreToPar[4] = 1000;
  ShowAndLeaveOpen(h);

  const std::string threes = Repeat("│ 3", 8);
  EXPECT_EQ(h.Row(2), "PAR   │ 3" + threes + "│27│ 3" + threes + "│ 27│  54│  0│");
  // Player 1's 104 shows as 04 and its front nine of 128 as 28. BOTH is 128 + 27 = 155, which
  // fits, and the ScoreToPar of -104 keeps its last three characters, 104.
  EXPECT_EQ(h.Row(4), "P1    │04" + threes + "│28│ 3" + threes + "│ 27│ 155│104│");
  EXPECT_EQ(h.Row(6), "P2    │81" + threes + "│05│ 3" + threes + "│ 27│ 132│ -3│");
  const std::string two_hundreds = Repeat("│00", 9);
  EXPECT_EQ(h.Row(8), "P3    │ 3" + threes + "│27" + two_hundreds + "│800│1827│ 12│");
  // Player 4's 9999 shows as 99, the front nine 10023 as 23, BOTH 10050 as 0050 and the ScoreToPar
  // of 1000 as 000.
  EXPECT_EQ(h.Row(10), "P4    │ 3│ 3│ 3│ 3│99│ 3│ 3│ 3│ 3│23│ 3" + threes + "│ 27│0050│000│");
  EXPECT_EQ(h.Row(22), "NINELE│ 3" + threes + "│27│ 3" + threes + "│ 27│  54│  0│");
  // Player p sits on row 2p + 2 with its separator just above, so player 10 is on row 22 and the
  // bottom rule on row 23.
  for (int p = 1; p <= 10; ++p) EXPECT_EQ(h.Row(2 * p + 1), kSeparator) << "player " << p;
  EXPECT_EQ(h.Row(23), kBottom);
  EXPECT_EQ(h.Row(24), "");
  EXPECT_EQ(h.Row(25), "");
}

TEST(ScoreCard, AnyKeyReturnsToAClearedCourseDisplayAndOnlyThatKeyIsTaken) {
  // The card takes "a" alone; "b" must still be waiting for the WaitKey at the end.
  Harness h("ab");
  h.game.PlayerCount = 1;
  h.game.PlayerNames[1] = "ANN";
  ShowScoreCard(h.game);
  EXPECT_EQ(h.console.screen().kind(), DisplayKind::Course);
  EXPECT_EQ(h.Text().find_first_not_of(" \n"), std::string::npos);
  EXPECT_EQ(h.console.cursor_row(), 1);
  EXPECT_EQ(h.console.cursor_column(), 1);
  EXPECT_EQ(h.console.WaitKey(), "b");
}

// A keyboard holding one key typed before the card appeared, which it forgets when asked to.
class TypedAheadKeyboard final : public Frontend {
 public:
  void Present(const Screen&) override {}
  // Hands over the held keys once, in order, and from then on reports that none are left.
  bool CollectKeys(std::deque<Key>& queue, bool) override {
    if (held_.empty()) return false;
    queue.insert(queue.end(), held_.begin(), held_.end());
    held_.clear();
    return true;
  }
  void DiscardKeys() override { held_.clear(); }
  void Sleep(double) override {}
  void Sound(const Note&) override {}

 private:
  std::deque<Key> held_{Key::Char('k')};
};

TEST(ScoreCard, AKeyTypedDuringTheLastStrokeEndsTheCardAtOnce) {
  TypedAheadKeyboard keyboard;
  DiskFileStore console_files;
  Console console(keyboard, console_files);
  Game g(console);
  g.PlayerCount = 1;
  g.PlayerNames[1] = "ANN";
  // False means the card ended on the held 'k' without running out of keys.
  EXPECT_FALSE(RunsOutOfKeys([&] { ShowScoreCard(g); }));
  EXPECT_EQ(console.screen().kind(), DisplayKind::Course);
}

}  // namespace
}  // namespace wren
