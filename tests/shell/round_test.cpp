// Whole games, headless: three players over eighteen small holes whose outcome is known, then a
// same game and a new game.
#include "shell/round.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/main_sequence.h"
#include "support/harness.h"

namespace wren {
namespace {

using test::Harness;
using test::RunsOutOfKeys;

// Open greens with a one-cell tee at (20, 30). Odd holes have the cup 10 rows up (a "1" straight
// up drops there: a hole in one), even holes 20 rows up (a "1" stops six short, a second "1" drops).
void WriteFixtureHoles(Harness& h) {
  for (int hole = 1; hole <= 18; ++hole) {
    const bool near = hole % 2 == 1;
    h.dir.Write("HOLE" + std::to_string(hole) + ".DAT",
                std::to_string(100 + hole) + (near ? ",2,20,20" : ",3,20,10") + ",1,20,30\r\n");
  }
}

// RED and GREEN strike "1" up until the ball drops. BLUE first turns the putter to the right of
// the ball and strikes "2": the ball rolls off the left edge and goes back to the tee, one stroke
// lost, then BLUE plays like the others. Any key ends each score card and the hall of fame.
std::string RoundKeys() {
  std::string keys;
  for (int hole = 1; hole <= 18; ++hole) {
    const std::string putts = hole % 2 == 1 ? "1" : "11";
    keys += putts + "....2" + putts + putts + "k";
  }
  return keys + "k";
}

const std::string kSetUp = "xN\n1\n3\nred\nblue\ngreen\n";

struct Snapshot {
  char key;
  std::string screen;
};

// The screen as it stood when each key was taken. `ends` says whether the players end the game
// themselves, rather than the key script running out.
std::vector<Snapshot> Play(Harness& h, bool ends = false) {
  std::vector<Snapshot> snapshots;
  h.console.SetKeyRecorder([&](const Key& key) {
    snapshots.push_back({static_cast<char>(key.character), ScreenText(h.console.screen())});
  });
  EXPECT_EQ(RunsOutOfKeys([&] { RunGame(h.game); }), !ends);
  return snapshots;
}

std::string RowOf(const std::string& screen, int row) {
  size_t start = 0;
  for (int r = 1; r < row; ++r) start = screen.find('\n', start) + 1;
  return screen.substr(start, screen.find('\n', start) - start);
}

const std::string kCardAfterEighteen =
    "HOLE  │ 1│ 2│ 3│ 4│ 5│ 6│ 7│ 8│ 9│IN│10│11│12│13│14│15│16│17│18│OUT│BOTH│PAR│\n"
    "PAR   │ 2│ 3│ 2│ 3│ 2│ 3│ 2│ 3│ 2│22│ 3│ 2│ 3│ 2│ 3│ 2│ 3│ 2│ 3│ 23│  45│  0│\n"
    "══════╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪═══╪════╪═══╡\n"
    "RED   │ 1│ 2│ 1│ 2│ 1│ 2│ 1│ 2│ 1│13│ 2│ 1│ 2│ 1│ 2│ 1│ 2│ 1│ 2│ 14│  27│-18│\n"
    "══════╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪═══╪════╪═══╡\n"
    "BLUE  │ 2│ 3│ 2│ 3│ 2│ 3│ 2│ 3│ 2│22│ 3│ 2│ 3│ 2│ 3│ 2│ 3│ 2│ 3│ 23│  45│  0│\n"
    "══════╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪═══╪════╪═══╡\n"
    "GREEN │ 1│ 2│ 1│ 2│ 1│ 2│ 1│ 2│ 1│13│ 2│ 1│ 2│ 1│ 2│ 1│ 2│ 1│ 2│ 14│  27│-18│\n"
    "══════╧══╧══╧══╧══╧══╧══╧══╧══╧══╧══╧══╧══╧══╧══╧══╧══╧══╧══╧══╧═══╧════╧═══╛\n";

// Ties rank in the order the passes leave them: GREEN, RED, then BLUE at par.
const std::string kBoardAfterOneRound = std::string("GREEN,-18 \r\nRED,-18 \r\nBLUE, 0 \r\n") + [] {
  std::string empty;
  for (int i = 0; i < 10; ++i) empty += " , 0 \r\n";
  return empty;
}() + "\x1A";

TEST(Round, ThreePlayersPlayEighteenHolesInTurnWithACardAfterEach) {
  Harness h(kSetUp + RoundKeys() + "N\n");
  WriteFixtureHoles(h);
  const std::vector<Snapshot> snapshots = Play(h, true);

  // Each turn's first key is taken with the turn's status lines up; the card key after the hole.
  std::vector<std::string> turns, cards;
  for (size_t i = 0; i < snapshots.size(); ++i) {
    const std::string& screen = snapshots[i].screen;
    if (RowOf(screen, 1).starts_with("HOLE  │")) {
      cards.push_back(screen);
    } else if (RowOf(screen, 23).ends_with("'S TURN") &&
               (i == 0 || RowOf(snapshots[i - 1].screen, 23) != RowOf(screen, 23) ||
                RowOf(snapshots[i - 1].screen, 21) != RowOf(screen, 21))) {
      turns.push_back(RowOf(screen, 21) + "|" + RowOf(screen, 22) + "|" + RowOf(screen, 23));
    }
  }
  ASSERT_EQ(turns.size(), 54u);
  ASSERT_EQ(cards.size(), 18u);
  const char* names[] = {"RED", "BLUE", "GREEN"};
  for (int hole = 1; hole <= 18; ++hole) {
    const std::string par = hole % 2 == 1 ? "2" : "3";
    for (int p = 0; p < 3; ++p) {
      const std::string number = " " + std::to_string(hole) + " ";
      EXPECT_EQ(turns[(hole - 1) * 3 + p], "HOLE #" + number + "    PAR  " + par + "   REFERENCE # " +
                                               std::to_string(100 + hole) + "||" + names[p] + "'S TURN");
    }
  }
  // After the first hole only its column is filled in.
  EXPECT_EQ(RowOf(cards[0], 4),
            "RED   │ 1│  │  │  │  │  │  │  │  │ 1│  │  │  │  │  │  │  │  │  │  0│   1│ -1│");
  EXPECT_EQ(RowOf(cards[0], 6),
            "BLUE  │ 2│  │  │  │  │  │  │  │  │ 2│  │  │  │  │  │  │  │  │  │  0│   2│  0│");
  EXPECT_EQ(cards[17].substr(0, kCardAfterEighteen.size()), kCardAfterEighteen);

  // The hall of fame, shown as its key was taken, then saved.
  const std::string& board = snapshots[snapshots.size() - 3].screen;  // before "N\n"
  EXPECT_EQ(RowOf(board, 3), std::string(24, ' ') + "Wren Memorial Hall of Fame");
  EXPECT_EQ(RowOf(board, 5), std::string(14, ' ') + " 1 .  GREEN" + std::string(29, ' ') + " 18 UNDER PAR");
  EXPECT_EQ(RowOf(board, 7), std::string(14, ' ') + " 3 .  BLUE" + std::string(30, ' ') + "PAR");
  EXPECT_EQ(h.dir.Read("FAMEBRD.DAT"), kBoardAfterOneRound);

  // "N" to playing again ends the program with the screen cleared.
  EXPECT_EQ(h.Text(), std::string(25, '\n'));
}

TEST(Round, SameGameReplaysTheHolesAndANewGameAsksTheSetUpAgain) {
  Harness h(kSetUp + RoundKeys() + "y\nY\nn\nY\n" + RoundKeys() + "Y\nN\n");
  WriteFixtureHoles(h);
  const std::vector<Snapshot> snapshots = Play(h);
  int cards = 0;
  for (const Snapshot& s : snapshots) cards += RowOf(s.screen, 1).starts_with("HOLE  │") ? 1 : 0;
  EXPECT_EQ(cards, 36);
  // The second round's players beat the board's twelfth entry (an empty place at par), so both
  // rounds' RED and GREEN lead the board; BLUE ranks among the empty places, which read back at par.
  const std::string board = h.dir.Read("FAMEBRD.DAT");
  EXPECT_TRUE(board.starts_with("RED,-18 \r\nRED,-18 \r\nGREEN,-18 \r\nGREEN,-18 \r\n")) << board;
  // The scores were reset: the second round's card after the last hole is the same as the first's.
  int seen = 0;
  for (const Snapshot& s : snapshots) {
    if (RowOf(s.screen, 4)
            .starts_with("RED   │ 1│ 2│ 1│ 2│ 1│ 2│ 1│ 2│ 1│13│ 2│ 1│ 2│ 1│ 2│ 1│ 2│ 1│ 2│ 14│  27│-18│"))
      ++seen;
  }
  EXPECT_EQ(seen, 2);
  // Lower-case answers are asked again, each on the next row.
  bool asked_again = false;
  for (const Snapshot& s : snapshots) {
    if (RowOf(s.screen, 5) != "Same Game(Y/N)? Y") continue;
    asked_again = RowOf(s.screen, 2) == "Do You Want To Play Again? (Y/N) y" &&
                  RowOf(s.screen, 3) == "Do You Want To Play Again? (Y/N) Y" &&
                  RowOf(s.screen, 4) == "Same Game(Y/N)? n";
  }
  EXPECT_TRUE(asked_again);
}

TEST(Round, ANewGameAsksEverythingAgainBelowThePlayAgainLines) {
  Harness h(kSetUp + RoundKeys() + "Y\nN\n");
  WriteFixtureHoles(h);
  Play(h);
  EXPECT_EQ(h.Row(2), "Do You Want To Play Again? (Y/N) Y");
  EXPECT_EQ(h.Row(3), "Same Game(Y/N)? N");
  EXPECT_EQ(h.Row(4), "");
  EXPECT_EQ(h.Row(5), "Do you want sound(Y/N)?");
}

TEST(Round, EachTurnDrawsOneRandomNumberForItsTee) {
  Harness h;
  Game& g = h.game;
  g.TeeWidth = 5;
  g.TeeLeft = 6;
  g.TeeRow = 34;
  g.PlayerIndex = 1;
  g.PlayerNames[1] = "ANN";
  h.console.SelectDisplay(DisplayKind::Course);
  h.console.Seed(77);
  LinearRandom expected;
  expected.Seed(77);
  ASSERT_TRUE(RunsOutOfKeys([&] { PlayTurn(g); }));
  EXPECT_EQ(g.BallX, static_cast<float>(static_cast<int>(expected.Next() * 5)) + 6);
  EXPECT_EQ(g.BallY, 34);
  EXPECT_EQ(g.TeeBallX, g.BallX);
  EXPECT_EQ(g.StrokeCount, 1);
  EXPECT_EQ(g.PutterDirection, 1);
}

}  // namespace
}  // namespace wren
