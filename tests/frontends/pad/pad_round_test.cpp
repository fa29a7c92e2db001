// A whole round played with a pad and nothing else, as a player would with the pad's drawings in
// front of them: the answers typed on the on-screen keyboard, every stroke aimed with the D-pad
// and struck at the strength chosen with it. It must end on the very hall of fame the same round
// played from the keyboard ends on, and its recording must replay as any other.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <queue>
#include <string>

#include "frontends/pad/pad_player.h"
#include "platform/key_script.h"
#include "round_keys.h"
#include "shell/main_sequence.h"
#include "support/harness.h"

namespace wren {
namespace {

const std::filesystem::path kCourses = std::filesystem::path(WREN_SOURCE_DIR) / "courses";

// A frontend whose player holds a pad: for each key of `keys` the game waits for, the player
// presses what the pad needs to type it, looking at the pad's drawings (the strength, the
// on-screen keyboard) as a player looks at the screen. The game gets the keys the pad types.
class PadHoldingPlayer final : public Frontend {
 public:
  explicit PadHoldingPlayer(std::string keys) : keys_(std::move(keys)) {}

  void Present(const Screen&) override {}
  void Sleep(double seconds) override { now_ += seconds; }
  void Sound(const Note&) override {}
  std::string TimeOfDay() override { return "12:00:00"; }
  void Awaiting(const KeyWait& wait) override {
    wait_ = wait;
    pad_.Await(wait);
  }

  // The title polls for a key: the pad is pressed at once there too.
  bool CollectKeys(std::deque<Key>& queue, bool) override {
    if (next_ >= keys_.size()) return false;
    PressFor(static_cast<uint8_t>(keys_[next_++]));
    pad_.TakeKeys(queue);
    return true;
  }

  int presses() const { return presses_; }

 private:
  void Tap(PadButton button) {
    now_ += 0.05;
    pad_.Button(1, button, true, now_);
    now_ += 0.05;
    pad_.Button(1, button, false, now_);
    ++presses_;
  }
  void Move(PadDirection d) {
    static const std::map<PadDirection, PadButton> kArrow = {{PadDirection::Up, PadButton::Up},
                                                             {PadDirection::Down, PadButton::Down},
                                                             {PadDirection::Left, PadButton::Left},
                                                             {PadDirection::Right, PadButton::Right}};
    Tap(kArrow.at(d));
  }

  void PressFor(uint8_t key) {
    switch (wait_.kind) {
      case WaitKind::AnyKey:
        Tap(PadButton::South);
        return;
      case WaitKind::Aim:
        if (key == ',') return Move(PadDirection::Left);
        if (key == '.') return Move(PadDirection::Right);
        {
          const int strength = key == '0' ? 10 : key - '0';
          while (pad_.overlay().strength < strength) Move(PadDirection::Up);
          while (pad_.overlay().strength > strength) Move(PadDirection::Down);
        }
        Tap(PadButton::South);
        return;
      case WaitKind::Answer:
        if (key == '\n' || key == kEnter) return Tap(PadButton::Start);
        if (key == kBackspace) return Tap(PadButton::East);
        for (PadDirection d : PathTo(key)) Move(d);
        Tap(PadButton::South);
        return;
      default:
        ADD_FAILURE() << "the game waits for nothing a pad types";
    }
  }

  // The fewest moves that select the cap typing `key`, found as a player's eye finds it.
  std::vector<PadDirection> PathTo(uint8_t key) const {
    using Path = std::vector<PadDirection>;
    std::queue<std::pair<OnScreenKeyboard, Path>> open;
    std::vector<std::pair<int, int>> seen;
    open.push({pad_.overlay().keyboard, {}});
    while (!open.empty()) {
      auto [keyboard, path] = open.front();
      open.pop();
      if (keyboard.Type().character == key) return path;
      for (PadDirection d : {PadDirection::Up, PadDirection::Down, PadDirection::Left, PadDirection::Right}) {
        OnScreenKeyboard next = keyboard;
        next.Move(d);
        const std::pair<int, int> at{next.row(), next.column()};
        if (std::find(seen.begin(), seen.end(), at) != seen.end()) continue;
        seen.push_back(at);
        Path longer = path;
        longer.push_back(d);
        open.push({next, longer});
      }
    }
    ADD_FAILURE() << "no cap types " << static_cast<int>(key);
    return {};
  }

  std::string keys_;
  size_t next_ = 0;
  PadPlayer pad_;
  KeyWait wait_;
  double now_ = 0;
  int presses_ = 0;
};

struct Round {
  std::string board;
  std::string recording;
};

// The round of course 1 for one player whose name is typed with a slip taken back.
std::string RoundScript() {
  std::string script = RoundKeys(kCourses, 1, "07:30:00");
  const size_t name = script.find("PRO\n");
  script.replace(name, 4, "AL O'NEIX\bL-2\n");
  return script;
}

Round Play(Frontend& frontend, const std::vector<Key>& keys) {
  test::TempDir dir;
  DiskFileStore files;
  Console console(frontend, files);
  console.SetWorkingDirectory(kCourses);
  console.PlaceFile("FAMEBRD.DAT", dir.path() / "FAMEBRD.DAT");
  console.SetClock("07:30:00");
  console.SetKeyScript(keys);
  Round round;
  console.SetKeyRecorder([&](const Key& k) { round.recording += KeyScriptBytes(k); });
  Game game(console);
  EXPECT_NO_THROW(RunGame(game));  // the round ends on the player's "N", not on running out
  round.board = dir.Read("FAMEBRD.DAT");
  return round;
}

TEST(PadRound, AWholeRoundFromAPadEndsOnTheBoardOfTheSameRoundFromKeys) {
  const KeyScript script = ReadKeyScript(RoundScript());
  HeadlessFrontend keyboard;
  const Round from_keys = Play(keyboard, script.keys);
  ASSERT_NE(from_keys.board.find("AL O'NEIL-2,"), std::string::npos) << from_keys.board;

  std::string typed;  // the script's keys as bytes, which the pad types
  for (const Key& k : script.keys) typed += KeyScriptBytes(k);
  PadHoldingPlayer pad(typed);
  const Round from_pad = Play(pad, {});
  EXPECT_EQ(from_pad.board, from_keys.board);
  // The pad typed the same keys, but Enter where any key goes on.
  std::string expected = typed;
  for (char& c : expected)
    if (c == 'x') c = '\n';
  EXPECT_EQ(from_pad.recording, expected);
  EXPECT_GT(pad.presses(), static_cast<int>(typed.size()));

  // The recording replays as any key script does.
  HeadlessFrontend replay;
  EXPECT_EQ(Play(replay, ReadKeyScript(from_pad.recording).keys).board, from_keys.board);
}

}  // namespace
}  // namespace wren
