#include "scoring/hall_of_fame.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/disk_file_store.h"
#include "host/file_io.h"
#include "support/harness.h"

namespace wren {
namespace {

using test::Harness;
using test::RunsOutOfKeys;

using Players = std::vector<std::pair<std::string, float>>;

const std::string kFile = "FAMEBRD.DAT";
const std::string kMarkerLine = "ENDOFSCORE, 99 \r\n";
const std::string kEnd = "\x1A";

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The file after the first round ever, RED 2 under par and BLUE 5 over.
const std::string kFirstRound = "RED,-2 \r\nBLUE, 5 \r\n" + Repeat(" , 0 \r\n", 11) + kEnd;

void Enter(Game& g, const Players& players) {
  g.PlayerCount = static_cast<float>(players.size());
  for (size_t p = 0; p < players.size(); ++p) {
    g.PlayerNames[p + 1] = players[p].first;
    g.ScoreToPar[p + 1] = players[p].second;
  }
}

bool ScreenIsBlank(const Harness& h) {
  return h.Text().find_first_not_of(" \n") == std::string::npos;
}

// --- The board on the screen.

TEST(HallOfFame, FirstRoundEverShowsThePlayersAndTenEmptyPlaces) {
  Harness h;
  Enter(h.game, {{"RED", -2}, {"BLUE", 5}});
  ASSERT_TRUE(RunsOutOfKeys([&] { UpdateHallOfFame(h.game); }));

  EXPECT_EQ(h.Row(1), "");
  EXPECT_EQ(h.Row(2), "");
  EXPECT_EQ(h.Row(3), std::string(24, ' ') + "Wren Memorial Hall of Fame");
  EXPECT_EQ(h.Row(4), "");
  const std::string lead(14, ' ');
  EXPECT_EQ(h.Row(5), lead + " 1 .  RED" + std::string(31, ' ') + " 2 UNDER PAR");
  EXPECT_EQ(h.Row(6), lead + " 2 .  BLUE" + std::string(30, ' ') + " 5 OVER PAR");
  for (int r = 3; r <= 9; ++r) {
    EXPECT_EQ(h.Row(r + 4), lead + " " + std::to_string(r) + " .   " + std::string(33, ' ') + "PAR") << r;
  }
  for (int r = 10; r <= 12; ++r) {
    EXPECT_EQ(h.Row(r + 4), lead + " " + std::to_string(r) + " .   " + std::string(32, ' ') + "PAR") << r;
  }
  for (int row = 17; row <= 19; ++row) EXPECT_EQ(h.Row(row), "") << row;
  EXPECT_EQ(h.Row(20), std::string(24, ' ') + "PRESS ANY KEY TO CONTINUE");
  // While the board waits for its key the file holds the marker that this update appended.
  EXPECT_EQ(h.dir.Read(kFile), kMarkerLine + kEnd);
}

// A name that reaches the score's column pushes the score, and every line after it, one row down.
struct LongNameCase {
  size_t length;
  int score_row;
};

class HallOfFameLongName : public ::testing::TestWithParam<LongNameCase> {};

TEST_P(HallOfFameLongName, MovesTheScoreToTheNextRowOnlyWhenItReachesColumn55) {
  Harness h;
  const std::string name(GetParam().length, 'N');
  Enter(h.game, {{name, -1}});
  ASSERT_TRUE(RunsOutOfKeys([&] { UpdateHallOfFame(h.game); }));
  const int row = GetParam().score_row;
  const std::string score = " 1 UNDER PAR";
  EXPECT_EQ(h.Row(row).substr(54), score);
  EXPECT_EQ(h.Row(row + 1).substr(14, 6), " 2 .  ");
  if (row == 6) {
    EXPECT_EQ(h.Row(6), std::string(54, ' ') + score);
  }
  EXPECT_EQ(h.Row(20 + row - 5).substr(24), "PRESS ANY KEY TO CONTINUE");
}

INSTANTIATE_TEST_SUITE_P(Lengths, HallOfFameLongName,
                         ::testing::Values(LongNameCase{34, 5}, LongNameCase{35, 6}, LongNameCase{40, 6}));

// --- The file from one round to the next.

struct RoundCase {
  const char* label;
  std::string before;  // the file before the update; "<missing>" when there is none
  Players players;
  std::string after;
};

class HallOfFameFile : public ::testing::TestWithParam<RoundCase> {};

TEST_P(HallOfFameFile, SavesExactlyTheseBytes) {
  const RoundCase& c = GetParam();
  Harness h("x");
  if (c.before != "<missing>") h.dir.Write(kFile, c.before);
  Enter(h.game, c.players);
  UpdateHallOfFame(h.game);
  EXPECT_EQ(h.dir.Read(kFile), c.after);
  EXPECT_EQ(h.console.screen().kind(), DisplayKind::Course);
  EXPECT_TRUE(ScreenIsBlank(h));
  for (int place = 1; place <= kBoardPlaces; ++place) {
    EXPECT_EQ(h.game.BoardNames[place], " ");
    EXPECT_EQ(h.game.BoardScores[place], 99);
  }
}

const std::string kEmpty13 = Repeat(" , 0 \r\n", 11);
const std::string kReadBack11 = Repeat(", 0 \r\n", 11);

INSTANTIATE_TEST_SUITE_P(
    Rounds, HallOfFameFile,
    ::testing::Values(RoundCase{"FirstRoundEver", "<missing>", {{"RED", -2}, {"BLUE", 5}}, kFirstRound},
                      RoundCase{"EmptyFile", "", {{"RED", -2}, {"BLUE", 5}}, kFirstRound},
                      RoundCase{"NextRoundDropsTheOverParPlayers",
                                kFirstRound,
                                {{"GREEN", -1}, {"GREY", 7}},
                                "RED,-2 \r\nGREEN,-1 \r\n" + kReadBack11 + kEnd},
                      // Equal scores change places in every pass in which they stand side by side.
                      RoundCase{"TwoAtParSwapThreeTimes",
                                "<missing>",
                                {{"RED", 0}, {"BLUE", 0}},
                                "BLUE, 0 \r\nRED, 0 \r\n" + kEmpty13 + kEnd},
                      RoundCase{"ThreeAtParInFourPasses",
                                "<missing>",
                                {{"X", 0}, {"Y", 0}, {"Z", 0}},
                                "Y, 0 \r\nZ, 0 \r\nX, 0 \r\n" + Repeat(" , 0 \r\n", 10) + kEnd},
                      RoundCase{"TwoUnderTieAndOneOver",
                                "<missing>",
                                {{"X", -1}, {"Y", 3}, {"Z", -1}},
                                "Z,-1 \r\nX,-1 \r\nY, 3 \r\n" + Repeat(" , 0 \r\n", 10) + kEnd},
                      RoundCase{"OnlyMarkerLinesCountAsEmpty",
                                kMarkerLine + kMarkerLine + kEnd,
                                {{"ANN", 4}},
                                "ANN, 4 \r\n" + Repeat(" , 0 \r\n", 12) + kEnd},
                      // Nothing after the first marker is read, even entries that would rank first.
                      RoundCase{"OnlyEntriesBeforeTheFirstMarker",
                                "BOB, 1 \r\n" + kMarkerLine + "ACE,-9 \r\n" + kEnd,
                                {{"ANN", 4}},
                                "BOB, 1 \r\nANN, 4 \r\n" + Repeat(" , 0 \r\n", 11) + kEnd},
                      // Bytes after the end-of-file byte are the block's filling and are never read.
                      RoundCase{"FillingAfterTheEndByte",
                                "BOB, 1 \r\n" + kEnd + "ACE,-9 \r\n" + std::string(100, '\0'),
                                {{"ANN", 4}},
                                "BOB, 1 \r\nANN, 4 \r\n" + Repeat(" , 0 \r\n", 11) + kEnd}),
    [](const ::testing::TestParamInfo<RoundCase>& info) { return info.param.label; });

TEST(HallOfFame, WhenNobodyBeatsTheTwelfthNothingIsShownAndOnlyAMarkerIsAdded) {
  Harness h("k");
  h.dir.Write(kFile, kFirstRound);
  h.console.SelectDisplay(DisplayKind::Course);
  Enter(h.game, {{"ORANGE", 0}, {"PINK", 3}});
  UpdateHallOfFame(h.game);
  EXPECT_EQ(h.dir.Read(kFile), kFirstRound.substr(0, kFirstRound.size() - 1) + kMarkerLine + kEnd);
  EXPECT_EQ(h.console.screen().kind(), DisplayKind::Course);
  EXPECT_TRUE(ScreenIsBlank(h));
  EXPECT_EQ(h.console.WaitKey(), "k");  // no key was waited for

  // The board that was not saved reads the same at the next update: one under par now gets in.
  Harness next("x");
  next.dir.Write(kFile, h.dir.Read(kFile));
  Enter(next.game, {{"TEAL", -1}});
  UpdateHallOfFame(next.game);
  EXPECT_EQ(next.dir.Read(kFile), "RED,-2 \r\nTEAL,-1 \r\n" + kReadBack11 + kEnd);
}

TEST(HallOfFame, CheckQualifiersComparesWithTheTwelfthPlaceStrictly) {
  Harness h;
  Game& g = h.game;
  ClearBoard(g);
  g.BoardScores[12] = 2;
  g.BoardScores[13] = 50;
  Enter(g, {{"A", 2}, {"B", 3}});
  CheckQualifiers(g);
  EXPECT_EQ(g.AnyQualifies, 0);
  Enter(g, {{"A", 2}, {"B", 3}, {"C", 1}});
  CheckQualifiers(g);
  EXPECT_EQ(g.AnyQualifies, 1);
}

TEST(HallOfFame, ZeroEmptyPlacesTouchesOnlyPlacesNamedOneBlank) {
  Harness h;
  Game& g = h.game;
  ClearBoard(g);
  g.BoardNames[1] = "";
  g.BoardNames[2] = "  ";
  ZeroEmptyPlaces(g);
  EXPECT_EQ(g.BoardScores[1], 99);
  EXPECT_EQ(g.BoardScores[2], 99);
  for (int place = 3; place <= kBoardPlaces; ++place) EXPECT_EQ(g.BoardScores[place], 0) << place;
}

// --- Files edited by hand.

// Entries E1, E2, ... better and better down the file, so that any entry read beyond the board's
// room would rank first; one player far under par gets in, the others finish last.
class HallOfFameOverfull : public ::testing::TestWithParam<int> {};

TEST_P(HallOfFameOverfull, ReadsOnlyAsManyEntriesAsTheBoardHasRoomFor) {
  const int players = GetParam();
  std::string before;
  for (int i = 1; i <= 40; ++i) before += "E" + std::to_string(i) + ", " + std::to_string(50 - i) + " \r\n";
  Harness h("x");
  h.dir.Write(kFile, before + kMarkerLine + kEnd);
  Players entered{{"ACE", -100}};
  for (int p = 2; p <= players; ++p) entered.emplace_back("P" + std::to_string(p), 90);
  Enter(h.game, entered);
  UpdateHallOfFame(h.game);

  // 25 places: the entries read, the players and the empty place behind them.
  const int read = 24 - players;
  std::string after = "ACE,-100 \r\n";
  for (int i = read; i > read - 12; --i)
    after += "E" + std::to_string(i) + ", " + std::to_string(50 - i) + " \r\n";
  EXPECT_EQ(h.dir.Read(kFile), after + kEnd);
}

INSTANTIATE_TEST_SUITE_P(PlayerCounts, HallOfFameOverfull, ::testing::Values(1, 10));

// Whatever the file holds, the update ends normally and saves thirteen well-formed lines with the
// player among them.
class HallOfFameDamagedFile : public ::testing::TestWithParam<std::string> {};

TEST_P(HallOfFameDamagedFile, NeitherCrashesNorHangs) {
  Harness h("x");
  h.dir.Write(kFile, GetParam());
  Enter(h.game, {{"ANN", -50}});
  ASSERT_NO_THROW(UpdateHallOfFame(h.game));
  const std::string after = h.dir.Read(kFile);
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.back(), '\x1A');
  EXPECT_EQ(after.rfind("ANN,-50 \r\n", 0), 0u) << after;
  int lines = 0;
  for (size_t at = after.find("\r\n"); at != std::string::npos; at = after.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 13) << after;
}

INSTANTIATE_TEST_SUITE_P(
    Files, HallOfFameDamagedFile,
    ::testing::Values(std::string("RED,-2 \r\nBLUE"),   // the appended marker runs into the last name
                      std::string("RED,-2 \r\nBLUE,"),  // a name whose score is missing
                      std::string("GARBAGE\r\n"), std::string(",,,,\r\n\r\n\r\n,\r\n"),
                      std::string("\"QUOTED, NAME\",5 \r\n"), std::string("\x1A"),
                      std::string("A,\r\rB,\n\n9\r\n"), std::string("NAME,1E999 \r\n"),
                      std::string("  ,  , , ,\r\n") + std::string(300, ',') + "\r\n",
                      std::string("\xFF\xFE\x01\x02\r\n", 6)));

// A name that a hand-edited file gave between double quotes reads back from the saved file as it
// was read, and the entries after it keep their places.
class HallOfFameQuotedName : public ::testing::TestWithParam<std::string> {};

TEST_P(HallOfFameQuotedName, ReadsBackFromTheSavedFile) {
  Harness h("x");
  h.dir.Write(kFile, "\"" + GetParam() + "\",1 \r\nBOB, 2 \r\n" + kEnd);
  Enter(h.game, {{"ANN", -50}});
  UpdateHallOfFame(h.game);

  h.game.PlayerCount = 0;
  ClearBoard(h.game);
  ASSERT_EQ(ReadBoard(h.game), 14) << h.dir.Read(kFile);
  EXPECT_EQ(h.game.BoardNames[1], "ANN");
  EXPECT_EQ(h.game.BoardNames[2], GetParam());
  EXPECT_EQ(h.game.BoardScores[2], 1);
  EXPECT_EQ(h.game.BoardNames[3], "BOB");
  EXPECT_EQ(h.game.BoardScores[3], 2);
}

INSTANTIATE_TEST_SUITE_P(Names, HallOfFameQuotedName,
                         ::testing::Values(std::string("SMITH, J"), std::string("A,B,C"),
                                           std::string("TWO\r\nLINES"), std::string("LF\nONLY"),
                                           std::string("  BLANKS FIRST"), std::string(",")));

// A score beyond a game number's range is kept at its largest and reads back as saved, not as 0.
TEST(HallOfFame, AHugeScoreReadsBackAsSaved) {
  Harness h("x");
  h.dir.Write(kFile, "LOW,-1E39 \r\nHIGH,&H" + std::string(300, 'F') + "\r\n" + kEnd);
  Enter(h.game, {{"ANN", 0}});
  UpdateHallOfFame(h.game);
  h.game.PlayerCount = 0;
  ClearBoard(h.game);
  ASSERT_EQ(ReadBoard(h.game), 14) << h.dir.Read(kFile);
  // Ranked behind the empty place (99), the huge score is the fourth of the thirteen saved.
  EXPECT_EQ(h.game.BoardNames[1], "LOW");
  EXPECT_LT(h.game.BoardScores[1], -3.4e38f);
  EXPECT_EQ(h.game.BoardNames[4], "HIGH");
  EXPECT_GT(h.game.BoardScores[4], 3.4e38f);
  EXPECT_TRUE(std::isfinite(h.game.BoardScores[1]) && std::isfinite(h.game.BoardScores[4]));
}

TEST(HallOfFame, SavesTheGamesOwnNamesWithoutQuotes) {
  Harness h("x");
  Enter(h.game, {{"O'HARA \"JR\"", -1}, {"SPACE AFTER ", 2}});
  UpdateHallOfFame(h.game);
  EXPECT_EQ(h.dir.Read(kFile), "O'HARA \"JR\",-1 \r\nSPACE AFTER , 2 \r\n" + Repeat(" , 0 \r\n", 11) + kEnd);
}

// --- Saving.

// A keyboard whose one key press does something first: here, while the board waits for its key.
class KeyboardWithAction final : public Frontend {
 public:
  explicit KeyboardWithAction(std::function<void()> action) : action_(std::move(action)) {}
  void Present(const Screen&) override {}
  bool CollectKeys(std::deque<Key>& queue, bool) override {
    if (!action_) return false;
    std::exchange(action_, nullptr)();
    queue.push_back(Key::Char('x'));
    return true;
  }
  void Sleep(double) override {}
  void Sound(const Note&) override {}

 private:
  std::function<void()> action_;
};

TEST(HallOfFame, ASaveThatFailsLeavesTheOldFileAsItWasAndSaysWhichFile) {
  test::TempDir dir;
  dir.Write(kFile, kFirstRound);
  // While the board waits for its key, files stop being allowed to grow: the save's new file
  // cannot be written, even with every permission.
  std::optional<test::FileSizeLimit> limit;
  KeyboardWithAction keyboard([&] { limit.emplace(16); });
  DiskFileStore console_files;
  Console console(keyboard, console_files);
  console.SetWorkingDirectory(dir.path());
  Game g(console);
  Enter(g, {{"GREEN", -1}});

  try {
    UpdateHallOfFame(g);
    FAIL() << "the save did not fail";
  } catch (const GameFailure& failure) {
    EXPECT_NE(std::string(failure.what()).find("FAMEBRD.DAT"), std::string::npos) << failure.what();
  }
  // The file is as the update's first step left it: the old board and the appended marker.
  EXPECT_EQ(dir.Read(kFile), kFirstRound.substr(0, kFirstRound.size() - 1) + kMarkerLine + kEnd);
  std::string row22;
  for (int column = 1; column <= 80; ++column) row22 += static_cast<char>(console.screen().Char(22, column));
  EXPECT_EQ(row22.substr(0, 58), std::string(24, ' ') + "SAVING SCORE BOARD, PLEASE WAIT...");
  EXPECT_EQ(console.screen().Char(21, 25), ' ');
}

// --- Two games on one board.

// Game B plays its whole update, shown and saved, while game A's board waits for its key; A then
// saves. Each ranks the other's players in, so neither round is lost.
TEST(HallOfFame, TwoGamesOnOneBoardKeepEachOthersEntries) {
  test::TempDir dir;
  dir.Write(kFile, kFirstRound);
  const Console* shown = nullptr;
  std::string row5;
  KeyboardWithAction keyboard([&] {
    for (int column = 1; column <= 80; ++column) row5 += static_cast<char>(shown->screen().Char(5, column));
    Harness b("x");
    b.console.SetWorkingDirectory(dir.path());
    Enter(b.game, {{"TEAL", -3}});
    UpdateHallOfFame(b.game);
    ASSERT_EQ(dir.Read(kFile), "TEAL,-3 \r\nRED,-2 \r\n" + kReadBack11 + kEnd);
  });
  DiskFileStore console_files;
  Console console(keyboard, console_files);
  shown = &console;
  console.SetWorkingDirectory(dir.path());
  Game a(console);
  Enter(a, {{"GREEN", -1}});
  UpdateHallOfFame(a);
  EXPECT_EQ(dir.Read(kFile), "TEAL,-3 \r\nRED,-2 \r\nGREEN,-1 \r\n" + Repeat(", 0 \r\n", 10) + kEnd);
  // A showed the board as it read it, before B saved.
  EXPECT_EQ(row5.substr(14, 9), " 1 .  RED");
}

// B's round gets nobody in, so it only appends its marker while A waits; A's save is as if B had
// never played.
TEST(HallOfFame, AGameThatOnlyAddsItsMarkerMeanwhileChangesNothing) {
  test::TempDir dir;
  dir.Write(kFile, kFirstRound);
  KeyboardWithAction keyboard([&] {
    Harness b("x");
    b.console.SetWorkingDirectory(dir.path());
    Enter(b.game, {{"PINK", 3}});
    UpdateHallOfFame(b.game);
  });
  DiskFileStore console_files;
  Console console(keyboard, console_files);
  console.SetWorkingDirectory(dir.path());
  Game a(console);
  Enter(a, {{"GREEN", -1}, {"GREY", 7}});
  UpdateHallOfFame(a);
  EXPECT_EQ(dir.Read(kFile), "RED,-2 \r\nGREEN,-1 \r\n" + kReadBack11 + kEnd);
}

// The board is deleted while this game's hall of fame waits for its key: the round is still saved.
TEST(HallOfFame, ABoardDeletedMeanwhileIsSavedAnew) {
  test::TempDir dir;
  dir.Write(kFile, kFirstRound);
  KeyboardWithAction keyboard([&] { std::filesystem::remove(dir.path() / kFile); });
  DiskFileStore console_files;
  Console console(keyboard, console_files);
  console.SetWorkingDirectory(dir.path());
  Game a(console);
  Enter(a, {{"GREEN", -1}});
  UpdateHallOfFame(a);
  EXPECT_EQ(dir.Read(kFile), "GREEN,-1 \r\n" + Repeat(" , 0 \r\n", 12) + kEnd);
}

// Another game in the middle of its save holds the lock: this one waits, and when the other never
// lets go it ends with a message and leaves the board alone.
TEST(HallOfFame, ALockHeldForTooLongEndsTheGameAndLeavesTheBoard) {
  Harness h("x");
  h.dir.Write(kFile, kFirstRound);
  const FileLock held = LockFile(h.dir.path() / kFile, kFile, 0);
  h.console.SetLockPatience(0.05);
  Enter(h.game, {{"GREEN", -1}});
  try {
    UpdateHallOfFame(h.game);
    FAIL() << "the update went ahead under another game's lock";
  } catch (const GameFailure& failure) {
    EXPECT_EQ(
        std::string(failure.what()),
        "FAMEBRD.DAT: cannot be locked: another game has been updating it for too long (FAMEBRD.DAT.lock)");
  }
  EXPECT_EQ(h.dir.Read(kFile), kFirstRound);
}

// --- Hostile things at the names the update uses.

struct HostileCase {
  const char* label;
  // Puts something at a name in `dir`; `victim` is a file elsewhere that a link may point to.
  std::function<void(const std::filesystem::path& dir, const std::filesystem::path& victim)> plant;
  std::string message;  // "" when the update saves as usual
};

class HallOfFameHostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HallOfFameHostile, NeitherHangsNorWritesAnywhereElse) {
  const HostileCase& c = GetParam();
  Harness h("x");
  test::TempDir elsewhere;
  elsewhere.Write("victim", "precious");
  c.plant(h.dir.path(), elsewhere.path() / "victim");
  Enter(h.game, {{"RED", -2}, {"BLUE", 5}});
  std::string message;
  try {
    UpdateHallOfFame(h.game);
  } catch (const GameFailure& failure) {
    message = failure.what();
  }
  EXPECT_EQ(message, c.message);
  if (c.message.empty()) {
    EXPECT_EQ(h.dir.Read(kFile), kFirstRound);
  }
  EXPECT_EQ(elsewhere.Read("victim"), "precious");
  EXPECT_FALSE(std::filesystem::exists(elsewhere.path() / "made"));
  // Nothing of the victim was copied anywhere. (A planted file too large to read is no copy of it.)
  for (const auto& entry : std::filesystem::directory_iterator(h.dir.path())) {
    if (!entry.is_symlink() && entry.is_regular_file() && entry.file_size() <= kTextFileLimit) {
      EXPECT_EQ(test::TempDir::ReadFile(entry.path()).find("precious"), std::string::npos) << entry.path();
    }
  }
}

namespace fs = std::filesystem;

INSTANTIATE_TEST_SUITE_P(
    Planted, HallOfFameHostile,
    ::testing::Values(
        // The new file's name of old.
        HostileCase{"LinkAtTheOldNewFilesName",
                    [](const fs::path& dir, const fs::path& victim) {
                      fs::create_symlink(victim, dir / (kFile + ".new"));
                    },
                    ""},
        HostileCase{"DanglingLinkAtTheOldNewFilesName",
                    [](const fs::path& dir, const fs::path& victim) {
                      fs::create_symlink(victim.parent_path() / "made", dir / (kFile + ".new"));
                    },
                    ""},
        // The board itself a link, say to another user's private file: neither read, nor published
        // beside the board, nor written, even when it points nowhere.
        HostileCase{
            "BoardIsALink",
            [](const fs::path& dir, const fs::path& victim) { fs::create_symlink(victim, dir / kFile); },
            "FAMEBRD.DAT: is a symbolic link, not a file"},
        HostileCase{"BoardIsALinkToAnEmptyFile",
                    [](const fs::path& dir, const fs::path& victim) {
                      fs::create_symlink(victim.parent_path() / "empty", dir / kFile);
                      std::ofstream(victim.parent_path() / "empty");
                    },
                    "FAMEBRD.DAT: is a symbolic link, not a file"},
        HostileCase{"BoardIsADanglingLink",
                    [](const fs::path& dir, const fs::path& victim) {
                      fs::create_symlink(victim.parent_path() / "made", dir / kFile);
                    },
                    "FAMEBRD.DAT: is a symbolic link, not a file"},
        HostileCase{"LinkAtTheLock",
                    [](const fs::path& dir, const fs::path& victim) {
                      fs::create_symlink(victim, dir / (kFile + ".lock"));
                    },
                    "FAMEBRD.DAT: cannot be locked: FAMEBRD.DAT.lock is a symbolic link, not a file"},
        HostileCase{"DanglingLinkAtTheLock",
                    [](const fs::path& dir, const fs::path& victim) {
                      fs::create_symlink(victim.parent_path() / "made", dir / (kFile + ".lock"));
                    },
                    "FAMEBRD.DAT: cannot be locked: FAMEBRD.DAT.lock is a symbolic link, not a file"},
        HostileCase{"DirectoryAtTheLock",
                    [](const fs::path& dir, const fs::path&) {
                      fs::create_directories(dir / (kFile + ".lock") / "x");
                    },
                    "FAMEBRD.DAT: cannot be locked: FAMEBRD.DAT.lock is a directory, not a file"},
        HostileCase{
            "BoardIsANamedPipe",
            [](const fs::path& dir, const fs::path&) { ASSERT_EQ(mkfifo((dir / kFile).c_str(), 0644), 0); },
            "FAMEBRD.DAT: is a named pipe, not a file"},
        HostileCase{"BoardIsADirectory",
                    [](const fs::path& dir, const fs::path&) { fs::create_directories(dir / kFile / "x"); },
                    "FAMEBRD.DAT: is a directory, not a file"},
        HostileCase{
            "BoardLinksToADevice",
            [](const fs::path& dir, const fs::path&) { fs::create_symlink("/dev/zero", dir / kFile); },
            "FAMEBRD.DAT: is a symbolic link, not a file"},
        HostileCase{"BoardTooLarge",
                    [](const fs::path& dir, const fs::path&) {
                      std::ofstream(dir / kFile) << "RED,-2 \r\n";
                      fs::resize_file(dir / kFile, uintmax_t{3} << 30);
                    },
                    "FAMEBRD.DAT: is too large: 3221225472 bytes, and such a file holds at most 1048576"}),
    [](const auto& info) { return std::string(info.param.label); });

// A save killed after it made its new file leaves it beside the board. It is never read, and the
// next update, once it holds the board's lock, removes it: nobody else can be saving then. A new
// file of a game saving its own board in another directory is left alone.
TEST(HallOfFame, AnOrphanedNewFileIsRemovedByTheNextUpdate) {
  Harness h("x");
  test::TempDir other;
  const std::string orphan = kFile + ".Zq3xY7bK.new";
  h.dir.Write(orphan, "ACE,-99 \r\n\x1A");
  other.Write(orphan, "being saved there");
  Enter(h.game, {{"RED", -2}, {"BLUE", 5}});
  UpdateHallOfFame(h.game);
  EXPECT_EQ(h.dir.Read(kFile), kFirstRound);
  EXPECT_FALSE(fs::exists(h.dir.path() / orphan));
  EXPECT_EQ(other.Read(orphan), "being saved there");
}

// A private board stays private, and a saved board is never more than readable and writable: a
// program planted as the board (set-user-ID and all) comes out of a save as a plain file.
TEST(HallOfFame, TheSavedBoardKeepsOnlyTheReadAndWriteBitsOfTheOldOne) {
  struct Case {
    mode_t old, saved;
  };
  for (const Case c : {Case{04755, 0644}, Case{06755, 0644}, Case{02775, 0664}, Case{01777, 0666},
                       Case{0755, 0644}, Case{0600, 0600}}) {
    Harness h("x");
    h.dir.Write(kFile, kFirstRound);
    ASSERT_EQ(chmod((h.dir.path() / kFile).c_str(), c.old), 0);
    Enter(h.game, {{"GREEN", -1}});
    UpdateHallOfFame(h.game);
    EXPECT_EQ(h.dir.Read(kFile), "RED,-2 \r\nGREEN,-1 \r\n" + kReadBack11 + kEnd);
    struct stat saved {};
    ASSERT_EQ(lstat((h.dir.path() / kFile).c_str(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, c.saved) << std::oct << c.old;
  }
}

// A junk line of thousands of characters reads as one name. It is shown cut to the rest of its
// row, so the hall of fame keeps its title and its place on the screen; the file keeps it whole.
TEST(HallOfFame, ANameLongerThanAnyPlayerTypesIsShownCutToItsRow) {
  Harness h;
  const std::string junk(5000, 'J');
  h.dir.Write(kFile, "RED,-2 \r\n" + junk + ", 1 \r\n" + kEnd);
  Enter(h.game, {{"ANN", -5}});
  ASSERT_TRUE(RunsOutOfKeys([&] { UpdateHallOfFame(h.game); }));
  EXPECT_EQ(h.Row(3), std::string(24, ' ') + "Wren Memorial Hall of Fame");
  EXPECT_EQ(h.Row(5).substr(14), " 1 .  ANN" + std::string(31, ' ') + " 5 UNDER PAR");
  EXPECT_EQ(h.Row(7), std::string(14, ' ') + " 3 .  " + std::string(60, 'J'));
  EXPECT_EQ(h.Row(8), std::string(54, ' ') + " 1 OVER PAR");
  EXPECT_EQ(h.Row(9).substr(14, 6), " 4 .  ");
  EXPECT_EQ(h.Row(21), std::string(24, ' ') + "PRESS ANY KEY TO CONTINUE");

  Harness saved("x");
  saved.dir.Write(kFile, "RED,-2 \r\n" + junk + ", 1 \r\n" + kEnd);
  Enter(saved.game, {{"ANN", -5}});
  UpdateHallOfFame(saved.game);
  EXPECT_EQ(saved.dir.Read(kFile),
            "ANN,-5 \r\nRED,-2 \r\n" + junk + ", 1 \r\n" + Repeat(" , 0 \r\n", 10) + kEnd);
}

// The longest name a player can type is shown as it always was, spilling onto the next row.
TEST(HallOfFame, TheLongestNameAPlayerTypesIsShownWhole) {
  Harness h;
  const std::string name(73, 'N');
  Enter(h.game, {{name, -1}});
  ASSERT_TRUE(RunsOutOfKeys([&] { UpdateHallOfFame(h.game); }));
  EXPECT_EQ(h.Row(5), std::string(14, ' ') + " 1 .");
  EXPECT_EQ(h.Row(6), std::string(73, 'N'));
}

// Writes the name into a score board file as the hall of fame does and reads the board back; a
// reading that runs off the end of the file gives nothing back.
std::vector<std::string> ScoreBoardRoundTrip(Harness& h, const std::string& name) {
  Console& c = h.console;
  c.Open("FAMEBRD.DAT", FileMode::Output);
  for (const std::string& entry : {name, std::string("ENDOFSCORE")}) {
    c.WriteText(entry);
    c.WriteText(",");
    c.WriteNumber(entry == name ? -3 : 99);
    c.EndLine();
  }
  c.Close();
  c.Open("FAMEBRD.DAT", FileMode::Input);
  std::vector<std::string> read;
  try {
    for (;;) {
      std::string entry = c.ReadText();
      c.ReadNumber();
      if (entry == "ENDOFSCORE") break;
      read.push_back(entry);
    }
  } catch (const GameFailure&) {
    return {};
  }
  c.Close();
  return read;
}

class ScoreBoardNames : public ::testing::TestWithParam<std::string> {};

TEST_P(ScoreBoardNames, AreAcceptedExactlyWhenTheFileGivesThemBack) {
  Harness h;
  const bool survives = ScoreBoardRoundTrip(h, GetParam()) == std::vector<std::string>{GetParam()};
  EXPECT_EQ(NameSurvivesScoreBoard(GetParam()), survives);
}

INSTANTIATE_TEST_SUITE_P(Names, ScoreBoardNames,
                         ::testing::Values("ANN", "", "O'BRIEN", "ANN\"S", "A B  ", "ENDOFSCORE ",
                                           "ENDOFSCOREX", "\x82T\x82", std::string(kLongestName, 'W'),
                                           "\"ANN\"", "\"", "\" ANN", "ENDOFSCORE"));

}  // namespace
}  // namespace wren
