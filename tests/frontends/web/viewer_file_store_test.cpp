// What a page opened on a replay keeps of its rounds: whole games on the fixture course, part
// replayed and part typed live, and the viewer's stored board after them.
#include "frontends/web/viewer_file_store.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "platform/console.h"
#include "platform/failure.h"
#include "platform/key_script.h"
#include "shell/main_sequence.h"
#include "state/game.h"
#include "support/fixture_course.h"
#include "support/harness.h"

namespace wren {
namespace {

using test::TempDir;

// Keys typed after the replay, one each time the game reads the keyboard, as a player types them
// (the shot entry drops keys typed ahead). When they are used up the game ends.
class LiveKeys final : public Frontend {
 public:
  explicit LiveKeys(const std::string& keys) {
    for (const Key& key : ParseKeyScript(keys)) keys_.push_back(key);
  }
  void Present(const Screen&) override {}
  bool CollectKeys(std::deque<Key>& queue, bool) override {
    if (keys_.empty()) return false;
    queue.push_back(keys_.front());
    keys_.pop_front();
    return true;
  }
  void Sleep(double) override {}
  void Sound(const Note&) override {}
  std::string TimeOfDay() override { return "12:00:00"; }

 private:
  std::deque<Key> keys_;
};

const std::string kSetUp = "xN\n1\n1\nRED\n";

std::string Holes(int count) {
  std::string keys;
  for (int hole = 1; hole <= count; ++hole) keys += test::FixtureHoleKeys(1);
  return keys;
}

// After the eighteenth hole: the key that ends the hall of fame.
const std::string kRound = Holes(18) + "x";

struct Viewing {
  TempDir dir;
  DiskFileStore stored;
  LiveKeys frontend;
  Console console{frontend, stored};
  ViewerFileStore viewer{stored, dir.path() / "FAMEBRD.DAT", [this] { return console.replaying(); }};

  Viewing(const std::string& replayed, const std::string& live) : frontend(live) {
    test::WriteFixtureCourse(dir.path());
    console.SetFileStore(viewer);
    console.SetWorkingDirectory(dir.path());
    console.SetKeyScript(ParseKeyScript(replayed));
  }
  void Play() {
    Game game(console);
    try {
      RunGame(game);
    } catch (const GameExit&) {
      // the keys ran out
    }
  }
  std::string Stored() const { return TempDir::ReadFile(dir.path() / "FAMEBRD.DAT"); }
};

int Entries(const std::string& board, const std::string& name) {
  int count = 0;
  for (size_t at = board.find(name + ","); at != std::string::npos; at = board.find(name + ",", at + 1)) {
    if (at == 0 || board[at - 1] == '\n') ++count;
  }
  return count;
}

struct ViewerCase {
  const char* name;
  std::string replayed, live;
  int stored_entries;  // of RED in the stored board afterwards
  bool kept_back;      // the page says a round the viewer finished was not kept
};

class ViewerRounds : public testing::TestWithParam<ViewerCase> {};

TEST_P(ViewerRounds, OnlyRoundsBegunAfterTheReplayAreStored) {
  const ViewerCase& c = GetParam();
  Viewing v(c.replayed, c.live);
  v.Play();
  EXPECT_EQ(Entries(v.Stored(), "RED"), c.stored_entries) << v.Stored();
  EXPECT_EQ(v.viewer.kept_back_a_live_round(), c.kept_back);
}

INSTANTIATE_TEST_SUITE_P(
    Replays, ViewerRounds,
    testing::Values(
        ViewerCase{"NoReplay", "", kSetUp + kRound + "N\n", 1, false},
        ViewerCase{"AWholeRoundReplayed", kSetUp + kRound + "N\n", "", 0, false},
        ViewerCase{"AReplayEndingMidRound", kSetUp + Holes(9), Holes(9) + "x" + "N\n", 0, true},
        ViewerCase{"AReplayEndingAtTheHallOfFame", kSetUp + Holes(18), "xN\n", 0, true},
        ViewerCase{"AReplayOfTheSetUpOnly", kSetUp, kRound + "N\n", 1, false},
        ViewerCase{"AReplayedRoundThenTheViewersOwn", kSetUp + kRound + "Y\nY\n", kRound + "N\n", 1, false},
        ViewerCase{"TwoReplayedRounds", kSetUp + kRound + "Y\nY\n" + kRound + "N\n", "", 0, false}),
    [](const testing::TestParamInfo<ViewerCase>& info) { return std::string(info.param.name); });

// A replayed round is ranked into the viewer's board as it stands, and the rounds of one replay see
// each other's entries as they did when they were played; the stored board stays as it was.
TEST(ViewerFileStore, AReplayedRoundShowsTheViewersBoardAndLeavesItAsItWas) {
  const std::string board = "PRO,-24 \r\nENDOFSCORE, 99 \r\n\x1A";
  Viewing v(kSetUp + kRound + "Y\nY\n" + Holes(18), "");
  v.dir.Write("FAMEBRD.DAT", board);
  v.Play();
  // The second round's hall of fame waits for its key.
  EXPECT_NE(v.console.screen().kind(), DisplayKind::Course);
  const std::string shown = ScreenText(v.console.screen());
  EXPECT_NE(shown.find("PRO"), std::string::npos) << shown;
  size_t reds = 0;
  for (size_t at = shown.find("RED"); at != std::string::npos; at = shown.find("RED", at + 1)) ++reds;
  EXPECT_EQ(reds, 2u) << shown;
  EXPECT_EQ(v.Stored(), board);
}

}  // namespace
}  // namespace wren
