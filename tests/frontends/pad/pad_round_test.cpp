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
#include "support/round_without_keyboard.h"

namespace wren {
namespace {

// A frontend whose player holds a pad: for each key of `keys` the game waits for, the player
// presses what the pad needs to type it, looking at the pad's drawings (the strength, the
// on-screen keyboard) as a player looks at the screen. The game gets the keys the pad types.
class PadHoldingPlayer final : public test::PlayerWithoutKeyboard {
 public:
  using PlayerWithoutKeyboard::PlayerWithoutKeyboard;

  int presses() const { return presses_; }

 private:
  void Await(const KeyWait& wait) override { pad_.Await(wait); }
  void Take(std::deque<Key>& queue) override { pad_.TakeKeys(queue); }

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

  void Type(uint8_t key) override {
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

  PadPlayer pad_;
  int presses_ = 0;
};

TEST(PadRound, AWholeRoundFromAPadEndsOnTheBoardOfTheSameRoundFromKeys) {
  const KeyScript script = ReadKeyScript(test::RoundScript("AL O'NEIX\bL-2\n"));
  const std::string typed = test::KeyBytes(script.keys);
  PadHoldingPlayer pad(typed);
  const std::string board = test::ExpectTheKeyboardsRound(script, pad);
  EXPECT_NE(board.find("AL O'NEIL-2,"), std::string::npos) << board;
  EXPECT_GT(pad.presses(), static_cast<int>(typed.size()));
}

}  // namespace
}  // namespace wren
