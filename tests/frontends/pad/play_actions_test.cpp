// What a player without a keyboard's actions type, by what the game waits for, and the strength
// they choose.
#include "frontends/pad/play_actions.h"

#include <gtest/gtest.h>

#include <string>

namespace wren {
namespace {

// The key an action types, Enter as '>', or '-' for none.
char Typed(PlayAction action, const KeyWait& wait, int strength = kFirstStrength) {
  const auto key = KeyOfAction(action, wait, strength);
  if (!key) return '-';
  return key->character == kEnter ? '>' : static_cast<char>(key->character);
}

TEST(PlayActions, EachTypesItsKeyWhereTheGameWaitsForIt) {
  using A = PlayAction;
  struct Case {
    const char* name;
    KeyWait wait;
    // What WalkLeft, WalkRight, Strike, Boss, GoOn and Quit type there.
    std::string typed;
  };
  const Case cases[] = {
      {"aiming", KeyWait::Aim(), ",.5 -q"},
      {"any key", KeyWait::AnyKey(), "---->-"},
      {"the hidden game", KeyWait::OneKey("r"), "---r--"},
      {"a question", KeyWait::Answer("YN"), "---->-"},
      {"a name", KeyWait::Answer(), "---->-"},
      {"busy", KeyWait::None(), "------"},
      {"the editor", KeyWait::Keyboard(), "------"},
  };
  for (const Case& c : cases) {
    std::string typed;
    for (A action : {A::WalkLeft, A::WalkRight, A::Strike, A::Boss, A::GoOn, A::Quit})
      typed += Typed(action, c.wait);
    EXPECT_EQ(typed, c.typed) << c.name;
  }
}

TEST(PlayActions, AStrikeTypesItsStrengthsDigitAndTenIsZero) {
  std::string typed;
  for (int strength = 0; strength <= 11; ++strength)
    typed += Typed(PlayAction::Strike, KeyWait::Aim(), strength);
  EXPECT_EQ(typed, "-1234567890-");
}

TEST(PlayActions, TheStrengthStaysWithinOneAndTen) {
  EXPECT_EQ(Stronger(kFirstStrength), 6);
  EXPECT_EQ(Stronger(kMostStrength), kMostStrength);
  EXPECT_EQ(Weaker(kFirstStrength), 4);
  EXPECT_EQ(Weaker(kLeastStrength), kLeastStrength);
}

}  // namespace
}  // namespace wren
