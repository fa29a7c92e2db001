// A whole round played by touch and nothing else, as a phone player would with the page's controls
// in front of them: every stroke aimed with the arrows and struck at the strength chosen, the names
// typed on the phone's keyboard into the answer field (a slip taken back), the Y/N questions
// answered with their buttons, the score cards tapped away and the game hidden from the boss and
// brought back. It must end on the very hall of fame the same round played from the keyboard ends
// on, and its recording must replay as any other.
#include <gtest/gtest.h>

#include <string>

#include "frontends/touch/touch_player.h"
#include "support/round_without_keyboard.h"

namespace wren {
namespace {

// A frontend whose player touches the page: for each key of `keys` the game waits for, the player
// touches what types it, looking at the panel (the strength, the buttons) as a player looks at the
// page. The game gets the keys the touches type.
class TouchingPlayer final : public test::PlayerWithoutKeyboard {
 public:
  using PlayerWithoutKeyboard::PlayerWithoutKeyboard;

  int touches() const { return touches_; }
  bool panel_shown() const { return touch_.panel().shown; }

 private:
  void Await(const KeyWait& wait) override {
    touch_.Await(wait);
    if (wait.kind == WaitKind::Answer) field_.clear();  // the page empties its field
  }
  void Take(std::deque<Key>& queue) override { touch_.TakeKeys(queue); }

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

  void Type(uint8_t key) override {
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

  TouchPlayer touch_;
  std::string field_;  // the answer field's text
  double now_ = 0;
  int touches_ = 0;
  int any_keys_ = 0;
};

TEST(TouchRound, AWholeRoundByTouchEndsOnTheBoardOfTheSameRoundFromKeys) {
  const KeyScript script = ReadKeyScript(test::RoundScript("AL O'NEIX\bL-2\n r"));
  const std::string typed = test::KeyBytes(script.keys);
  TouchingPlayer touch(typed);
  const std::string board = test::ExpectTheKeyboardsRound(script, touch);
  EXPECT_NE(board.find("AL O'NEIL-2,"), std::string::npos) << board;
  EXPECT_GT(touch.touches(), static_cast<int>(typed.size()) / 2);
  EXPECT_TRUE(touch.panel_shown());
}

}  // namespace
}  // namespace wren
