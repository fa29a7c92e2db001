// A whole round played by touch and nothing else, as a phone player would with the page's controls
// in front of them: every stroke aimed with the arrows and struck at the strength chosen, the names
// typed on the phone's keyboard into the answer field (a slip taken back), the Y/N questions
// answered with their buttons, the score cards tapped away and the game hidden from the boss and
// brought back. It must end on the very hall of fame the same round played from the keyboard ends
// on, and its recording must replay as any other.
#include <gtest/gtest.h>

#include <string>

#include "frontends/touch/touch_player.h"
#include "platform/key_script.h"
#include "round_keys.h"
#include "shell/main_sequence.h"
#include "support/harness.h"

namespace wren {
namespace {

const std::filesystem::path kCourses = std::filesystem::path(WREN_SOURCE_DIR) / "courses";

// A frontend whose player touches the page: for each key of `keys` the game waits for, the player
// touches what types it, looking at the panel (the strength, the buttons) as a player looks at the
// page. The game gets the keys the touches type.
class TouchingPlayer final : public Frontend {
 public:
  explicit TouchingPlayer(std::string keys) : keys_(std::move(keys)) {}

  void Present(const Screen&) override {}
  void Sleep(double seconds) override { now_ += seconds; }
  void Sound(const Note&) override {}
  std::string TimeOfDay() override { return "12:00:00"; }
  void Awaiting(const KeyWait& wait) override {
    wait_ = wait;
    touch_.Await(wait);
    if (wait.kind == WaitKind::Answer) field_.clear();  // the page empties its field
  }

  bool CollectKeys(std::deque<Key>& queue, bool) override {
    if (next_ >= keys_.size()) return false;
    TouchFor(static_cast<uint8_t>(keys_[next_++]));
    touch_.TakeKeys(queue);
    return true;
  }

  int touches() const { return touches_; }
  bool panel_shown() const { return touch_.panel().shown; }

 private:
  // A control pressed and let go.
  void Touch(const char* control) {
    now_ += 0.05;
    EXPECT_TRUE(touch_.Handle(control, true, "", now_)) << control;
    now_ += 0.05;
    EXPECT_TRUE(touch_.Handle(control, false, "", now_)) << control;
    ++touches_;
  }
  // The answer field's text, its Enter, a question's button.
  void Tell(const char* what, const std::string& text = "") {
    now_ += 0.05;
    EXPECT_TRUE(touch_.Handle(what, false, text, now_)) << what;
    ++touches_;
  }

  void TouchFor(uint8_t key) {
    switch (wait_.kind) {
      case WaitKind::AnyKey:
        // The score cards by the button, the title and the hall of fame by the picture.
        Touch(++any_keys_ % 2 ? "picture" : "go");
        return;
      case WaitKind::OneKey:
        Touch("boss");
        return;
      case WaitKind::Aim:
        if (key == ',') return Touch("left");
        if (key == '.') return Touch("right");
        if (key == ' ') return Touch("boss");
        if (key < '0' || key > '9') {
          ADD_FAILURE() << "no control types " << static_cast<int>(key) << " while aiming";
          return;
        }
        {
          const int strength = key == '0' ? 10 : key - '0';
          while (touch_.panel().strength < strength) Touch("stronger");
          while (touch_.panel().strength > strength) Touch("weaker");
        }
        return Touch("strike");
      case WaitKind::Answer:
        // A question with buttons, answered with one of them: the key after it is the Enter it types.
        if (field_.empty() && touch_.panel().choices.find(static_cast<char>(key)) != std::string::npos &&
            next_ < keys_.size() && keys_[next_] == '\n') {
          ++next_;
          return Tell("answer", std::string(1, static_cast<char>(key)));
        }
        if (key == '\n') {
          field_.clear();
          return Tell("enter");
        }
        if (key == kBackspace) {
          field_.pop_back();
        } else {
          field_ += static_cast<char>(key);
        }
        return Tell("field", field_);
      default:
        ADD_FAILURE() << "the game waits for nothing a touch types";
    }
  }

  std::string keys_;
  size_t next_ = 0;
  TouchPlayer touch_;
  KeyWait wait_;
  std::string field_;  // the answer field's text
  double now_ = 0;
  int touches_ = 0;
  int any_keys_ = 0;
};

struct Round {
  std::string board;
  std::string recording;
};

// The round of course 1 for one player whose name is typed with a slip taken back, who hides the
// game from the boss before the first stroke.
std::string RoundScript() {
  std::string script = RoundKeys(kCourses, 1, "07:30:00");
  const size_t name = script.find("PRO\n");
  script.replace(name, 4, "AL O'NEIX\bL-2\n r");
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

TEST(TouchRound, AWholeRoundByTouchEndsOnTheBoardOfTheSameRoundFromKeys) {
  const KeyScript script = ReadKeyScript(RoundScript());
  HeadlessFrontend keyboard;
  const Round from_keys = Play(keyboard, script.keys);
  ASSERT_NE(from_keys.board.find("AL O'NEIL-2,"), std::string::npos) << from_keys.board;

  std::string typed;  // the script's keys as bytes, which the touches type
  for (const Key& k : script.keys) typed += KeyScriptBytes(k);
  TouchingPlayer touch(typed);
  const Round from_touch = Play(touch, {});
  EXPECT_EQ(from_touch.board, from_keys.board);
  // The touches typed the same keys, but Enter where any key goes on.
  std::string expected = typed;
  for (char& c : expected)
    if (c == 'x') c = '\n';
  EXPECT_EQ(from_touch.recording, expected);
  EXPECT_GT(touch.touches(), static_cast<int>(typed.size()) / 2);
  EXPECT_TRUE(touch.panel_shown());

  // The recording replays as any key script does.
  HeadlessFrontend replay;
  EXPECT_EQ(Play(replay, ReadKeyScript(from_touch.recording).keys).board, from_keys.board);
}

}  // namespace
}  // namespace wren
