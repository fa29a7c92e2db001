// Recording a game through the real command line and playing the recording back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "platform/fingerprint.h"
#include "support/harness.h"

namespace wren {
namespace {

using test::TempDir;

// The program's status; what it said on standard error goes to `errors`.
int RunGolf(const std::string& arguments, std::string* errors = nullptr) {
  const TempDir said;
  const std::string command = std::string(WREN_GOLF_BINARY) + " --frontend headless " + arguments + " 2>" +
                              (said.path() / "stderr").string();
  const int status = std::system(command.c_str());
  if (errors) *errors = said.Read("stderr");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Eighteen narrow corridors with the cup up the middle: a strong strike pops out of the cup at
// random, so the strokes each player takes depend on the random numbers, and so on the clock
// that seeded them; straight putts up the corridor always get the ball down in the end.
void WriteHoles(const TempDir& dir) {
  for (int hole = 1; hole <= 18; ++hole) {
    dir.Write(
        "HOLE" + std::to_string(hole) + ".DAT",
        std::to_string(hole) + ",3,20,12,1,20,32\r\nH,18,22,1\r\nH,18,22,39\r\nV,2,38,19\r\nV,2,38,21\r\n");
  }
}

std::string Keys() {
  std::string keys = "xY\n1\n2\nann\nbob\n";
  for (int i = 0; i < 4000; ++i) keys += "51111"[i % 5];
  return keys;
}

std::string PlayGame(const TempDir& dir, const std::string& arguments, int* status = nullptr,
                     std::string* errors = nullptr) {
  const int ended =
      RunGolf("--dir " + dir.path().string() + " " + arguments + " --dump-text " +
                  (dir.path() / "end.txt").string() + " --dump-png " + (dir.path() / "end.png").string() +
                  " --dump-sound " + (dir.path() / "sound.txt").string(),
              errors);
  if (status) *status = ended;
  return dir.Read("FAMEBRD.DAT");
}

std::string Fingerprint(const TempDir& dir, const std::string& name) {
  return FingerprintText(Fnv1a64(dir.Read(name)));
}

TEST(Replay, ARecordedGamePlaysBackToTheSameGame) {
  TempDir played, replayed, other;
  for (const TempDir* dir : {&played, &replayed, &other}) WriteHoles(*dir);
  played.Write("keys", Keys());
  const std::string keys = (played.path() / "keys").string(),
                    recording = (played.path() / "game.keys").string();

  const std::string board = PlayGame(played, "--clock 12:34:56 --keys " + keys + " --record " + recording);
  ASSERT_FALSE(board.empty()) << "the round did not finish";
  // The header names the hole files the game was played on: the eighteen there are, and none
  // where the second course's would be.
  std::string holes;
  for (int hole = 1; hole <= 36; ++hole) {
    if (hole > 1) holes += ".";
    holes += hole <= 18 ? Fingerprint(played, "HOLE" + std::to_string(hole) + ".DAT") : "-";
  }
  EXPECT_TRUE(
      played.Read("game.keys")
          .starts_with("#wren-golf-replay format=2 clock=12:34:56 holes=" + holes + "\nxY\n1\n2\nann\n"))
      << played.Read("game.keys").substr(0, 120);

  // The replay carries its clock: no --clock is needed to get the same game.
  EXPECT_EQ(PlayGame(replayed, "--keys " + recording), board);
  for (const char* dump : {"end.txt", "end.png", "sound.txt"})
    EXPECT_EQ(replayed.Read(dump), played.Read(dump)) << dump;

  // The same keys at another time of day make another game.
  EXPECT_NE(PlayGame(other, "--clock 01:02:03 --keys " + keys), board);
}

// On other hole files the recording would play another game, and might stop in the middle of a
// round as if all was well: it is refused, naming the first file that differs, before anything is
// played. A recording of the first format, which names no hole files, plays as it always did.
TEST(Replay, ARecordingIsPlayedOnlyOnTheHoleFilesItWasMadeOn) {
  TempDir played, changed, added, old;
  for (const TempDir* dir : {&played, &changed, &added, &old}) WriteHoles(*dir);
  played.Write("keys", Keys());
  const std::string recording = (played.path() / "game.keys").string();
  const std::string board = PlayGame(
      played, "--clock 12:34:56 --keys " + (played.path() / "keys").string() + " --record " + recording);
  ASSERT_FALSE(board.empty()) << "the round did not finish";

  // One wall more on the fifth hole, a file the game still plays.
  changed.Write("HOLE5.DAT", changed.Read("HOLE5.DAT") + "H,30,31,30\r\n");
  added.Write("HOLE20.DAT", "20,3,20,12,1,20,32\r\n");
  struct Case {
    const TempDir* dir;
    std::string differs;
  };
  for (const Case& c : {Case{&changed, "HOLE5.DAT"}, Case{&added, "HOLE20.DAT"}}) {
    int status = 0;
    std::string said;
    EXPECT_EQ(PlayGame(*c.dir, "--keys " + recording, &status, &said), "");
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("wren-golf: key script " + recording + " is a recording made on other hole files: " +
                        (c.dir->path() / c.differs).string() + " is not the file it was played on"),
              std::string::npos)
        << said;
    EXPECT_EQ(c.dir->Read("end.txt"), "") << "something was played";
  }

  const std::string bytes = played.Read("game.keys");
  old.Write("game.keys", "#wren-golf-replay clock=12:34:56" + bytes.substr(bytes.find('\n')));
  EXPECT_EQ(PlayGame(old, "--keys " + (old.path() / "game.keys").string()), board);
  EXPECT_EQ(old.Read("end.txt"), played.Read("end.txt"));
}

}  // namespace
}  // namespace wren
