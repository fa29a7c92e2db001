// Recording a game through the real command line and playing the recording back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/harness.h"

namespace wren {
namespace {

using test::TempDir;

int RunGolf(const std::string& arguments) {
  const std::string command =
      std::string(WREN_GOLF_BINARY) + " --frontend headless " + arguments + " 2>/dev/null";
  const int status = std::system(command.c_str());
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

std::string PlayGame(const TempDir& dir, const std::string& arguments) {
  RunGolf("--dir " + dir.path().string() + " " + arguments + " --dump-text " +
          (dir.path() / "end.txt").string() + " --dump-png " + (dir.path() / "end.png").string() +
          " --dump-sound " + (dir.path() / "sound.txt").string());
  return dir.Read("FAMEBRD.DAT");
}

TEST(Replay, ARecordedGamePlaysBackToTheSameGame) {
  TempDir played, replayed, other;
  for (const TempDir* dir : {&played, &replayed, &other}) WriteHoles(*dir);
  played.Write("keys", Keys());
  const std::string keys = (played.path() / "keys").string(),
                    recording = (played.path() / "game.keys").string();

  const std::string board = PlayGame(played, "--clock 12:34:56 --keys " + keys + " --record " + recording);
  ASSERT_FALSE(board.empty()) << "the round did not finish";
  EXPECT_TRUE(played.Read("game.keys").starts_with("#wren-golf-replay clock=12:34:56\nxY\n1\n2\nann\n"));

  // The replay carries its clock: no --clock is needed to get the same game.
  EXPECT_EQ(PlayGame(replayed, "--keys " + recording), board);
  for (const char* dump : {"end.txt", "end.png", "sound.txt"})
    EXPECT_EQ(replayed.Read(dump), played.Read(dump)) << dump;

  // The same keys at another time of day make another game.
  EXPECT_NE(PlayGame(other, "--clock 01:02:03 --keys " + keys), board);
}

}  // namespace
}  // namespace wren
