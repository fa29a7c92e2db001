// What the game says it waits for at each of its waits, which a frontend with a gamepad offers: a
// whole game, screen by screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/main_sequence.h"
#include "support/fixture_course.h"
#include "support/harness.h"

namespace wren {
namespace {

// A frontend without a keyboard that writes down every change of what the game waits for.
class WaitsSeen final : public Frontend {
 public:
  void Present(const Screen&) override {}
  bool CollectKeys(std::deque<Key>&, bool) override { return false; }
  void Sleep(double) override {}
  void Sound(const Note&) override {}
  std::string TimeOfDay() override { return "12:00:00"; }
  void Awaiting(const KeyWait& wait) override {
    static const char* const kNames[] = {"none", "any", "aim", "one", "answer", "keyboard"};
    std::string seen = kNames[static_cast<int>(wait.kind)];
    if (!wait.accepts.empty()) seen += " " + wait.accepts;
    waits.push_back(seen);
  }
  std::vector<std::string> waits;
};

TEST(KeyWaits, TheGameSaysWhatItWaitsForAndThatTheWaitIsOver) {
  test::TempDir dir;
  test::WriteFixtureCourse(dir.path());
  WaitsSeen frontend;
  DiskFileStore files;
  Console console(frontend, files);
  console.SetWorkingDirectory(dir.path());
  // The title, the set-up for one player, a turn of the putter, a key aiming ignores, the boss
  // screen and back, the putter turned back, a stroke, the score card, and "q" at the next hole.
  console.SetKeyScript(ParseKeyScript("xN\n1\n1\nAL\n.x r,1xq"));
  Game game(console);
  test::RunsOutOfKeys([&] { RunGame(game); });
  const std::vector<std::string> expected = {
      "any",
      "none",  // the title
      "answer YN",
      "none",  // sound
      "answer 12C",
      "none",  // the course
      "answer 1234567890",
      "none",  // players
      "answer",
      "none",  // the name: any text
      "aim",
      "none",  // "."
      "aim",
      "none",  // "x", ignored
      "aim",
      "none",  // " ": the boss screen
      "one r",
      "none",  // "r"
      "aim",
      "none",  // ","
      "aim",
      "none",  // "1": the stroke
      "any",
      "none",  // the score card
      "aim",
      "none",  // "q", which then ends the game
  };
  EXPECT_EQ(frontend.waits, expected);
}

}  // namespace
}  // namespace wren
