// The pad player: what a pad's buttons and stick type for each thing the game waits for, the
// repeats of a held direction, the stick's dead zone, Start and Back together, and the pad passed
// round.
#include "frontends/pad/pad_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/shown_keys.h"

namespace wren {
namespace {

using B = PadButton;

// A step of a pad: a button pressed and let go at once (`tap`), pressed, let go, or a stick moved.
struct Step {
  enum Kind { Tap, Down, Up, Stick } kind;
  B button = B::South;
  PadAxis axis = PadAxis::LeftX;
  int value = 0;
  int pad = 1;
};
Step Tap(B b, int pad = 1) {
  return {Step::Tap, b, PadAxis::LeftX, 0, pad};
}
Step Down(B b, int pad = 1) {
  return {Step::Down, b, PadAxis::LeftX, 0, pad};
}
Step Up(B b, int pad = 1) {
  return {Step::Up, b, PadAxis::LeftX, 0, pad};
}
Step Stick(PadAxis axis, int value, int pad = 1) {
  return {Step::Stick, B::South, axis, value, pad};
}

// The keys typed, Enter as '>' and Backspace as '<'.
std::string Typed(PadPlayer& player) {
  return test::TypedBy(player);
}

// Plays the steps one a millisecond apart (no repeat comes due) and returns what they typed.
std::string Play(PadPlayer& player, const std::vector<Step>& steps) {
  double now = 0;
  for (const Step& s : steps) {
    now += 0.001;
    switch (s.kind) {
      case Step::Tap:
        player.Button(s.pad, s.button, true, now);
        player.Button(s.pad, s.button, false, now);
        break;
      case Step::Down:
        player.Button(s.pad, s.button, true, now);
        break;
      case Step::Up:
        player.Button(s.pad, s.button, false, now);
        break;
      case Step::Stick:
        player.Axis(s.pad, s.axis, s.value, now);
        break;
    }
  }
  return Typed(player);
}

TEST(PadPlayer, TypesTheKeysOfWhatTheGameWaitsFor) {
  struct Case {
    const char* name;
    KeyWait wait;
    std::vector<Step> steps;
    std::string typed;
  };
  const Case cases[] = {
      {"any key: south", KeyWait::AnyKey(), {Tap(B::South)}, ">"},
      {"any key: Start", KeyWait::AnyKey(), {Tap(B::Start)}, ">"},
      {"any key: the others type nothing",
       KeyWait::AnyKey(),
       {Tap(B::East), Tap(B::North), Tap(B::Back), Tap(B::Left)},
       ""},
      {"aim: left and right walk the putter",
       KeyWait::Aim(),
       {Tap(B::Left), Tap(B::Right), Tap(B::Right)},
       ",.."},
      {"aim: south strikes at the first strength", KeyWait::Aim(), {Tap(B::South)}, "5"},
      {"aim: up and down choose the strength",
       KeyWait::Aim(),
       {Tap(B::Up), Tap(B::Up), Tap(B::South), Tap(B::Down), Tap(B::Down), Tap(B::Down), Tap(B::South)},
       "74"},
      {"aim: ten strikes with 0",
       KeyWait::Aim(),
       {Tap(B::Up), Tap(B::Up), Tap(B::Up), Tap(B::Up), Tap(B::Up), Tap(B::Up), Tap(B::South)},
       "0"},
      {"aim: one is the least",
       KeyWait::Aim(),
       {Tap(B::Down), Tap(B::Down), Tap(B::Down), Tap(B::Down), Tap(B::Down), Tap(B::Down), Tap(B::South)},
       "1"},
      {"aim: Back hides the game", KeyWait::Aim(), {Tap(B::Back)}, " "},
      {"aim: Start and Back together end it",
       KeyWait::Aim(),
       {Down(B::Start), Down(B::Back), Up(B::Start), Up(B::Back)},
       "q"},
      {"aim: Back then Start together end it too",
       KeyWait::Aim(),
       {Down(B::Back), Down(B::Start), Up(B::Back), Up(B::Start)},
       "q"},
      {"aim: the stick aims",
       KeyWait::Aim(),
       {Stick(PadAxis::LeftX, 0), Stick(PadAxis::LeftX, -30000), Stick(PadAxis::LeftX, 0),
        Stick(PadAxis::LeftX, 30000)},
       ",."},
      {"aim: east types nothing", KeyWait::Aim(), {Tap(B::East), Tap(B::Start)}, ""},
      {"hidden: Back brings the game back",
       KeyWait::OneKey("r"),
       {Tap(B::South), Tap(B::Start), Tap(B::Back)},
       "r"},
      {"question: the selected cap, Backspace, Start",
       KeyWait::Answer("YN"),
       {Tap(B::Right), Tap(B::South), Tap(B::East), Tap(B::Left), Tap(B::South), Tap(B::Start)},
       "N<Y>"},
      {"question: the caps Backspace and Enter",
       KeyWait::Answer("12C"),
       {Tap(B::Left), Tap(B::South), Tap(B::Left), Tap(B::South)},
       "><"},
      {"question: a name",
       KeyWait::Answer(),
       {Tap(B::Down), Tap(B::Right), Tap(B::South), Tap(B::Up), Tap(B::South), Tap(B::Start)},
       "LB>"},
      {"busy: nothing", KeyWait::None(), {Tap(B::South), Tap(B::Start), Tap(B::Back), Tap(B::Left)}, ""},
      {"the editor: nothing", KeyWait::Keyboard(), {Tap(B::South), Tap(B::Start), Tap(B::Left)}, ""},
  };
  for (const Case& c : cases) {
    PadPlayer player;
    player.Await(c.wait);
    EXPECT_EQ(Play(player, c.steps), c.typed) << c.name;
    EXPECT_FALSE(player.quit_asked()) << c.name;
  }
}

TEST(PadPlayer, StartAndBackTogetherWhereNoKeyEndsTheGameAskToEndIt) {
  for (const KeyWait& wait :
       {KeyWait::AnyKey(), KeyWait::Answer("YN"), KeyWait::OneKey("r"), KeyWait::None()}) {
    PadPlayer player;
    player.Await(wait);
    EXPECT_EQ(Play(player, {Down(B::Start), Down(B::Back), Up(B::Back), Up(B::Start)}), "");
    EXPECT_TRUE(player.quit_asked());
  }
}

TEST(PadPlayer, AHeldDirectionRepeatsAfterADelayUntilLetGo) {
  PadPlayer player;
  player.Await(KeyWait::Aim());
  player.Button(1, B::Right, true, 10.0);
  EXPECT_EQ(Typed(player), ".");
  ASSERT_TRUE(player.NextRepeat());
  EXPECT_DOUBLE_EQ(*player.NextRepeat(), 10.0 + PadPlayer::kRepeatDelay);
  player.Tick(10.0 + PadPlayer::kRepeatDelay - 0.01);
  EXPECT_EQ(Typed(player), "");
  player.Tick(10.0 + PadPlayer::kRepeatDelay);
  EXPECT_EQ(Typed(player), ".");
  player.Tick(10.0 + PadPlayer::kRepeatDelay + PadPlayer::kRepeatInterval + 0.001);
  EXPECT_EQ(Typed(player), ".");
  // A frontend that comes late gets one move, not a burst.
  player.Tick(20.0);
  EXPECT_EQ(Typed(player), ".");
  player.Tick(20.0 + PadPlayer::kRepeatInterval / 2);
  EXPECT_EQ(Typed(player), "");
  player.Button(1, B::Right, false, 20.05);
  EXPECT_FALSE(player.NextRepeat());
  player.Tick(30.0);
  EXPECT_EQ(Typed(player), "");
}

TEST(PadPlayer, TheStickCountsOnlyOnceSeenAtRestAndLetsGoNearTheMiddle) {
  PadPlayer player;
  player.Await(KeyWait::Aim());
  // An axis first seen at one end (a trigger, or a stick held) is not read until it rests.
  player.Axis(1, PadAxis::LeftX, -32768, 0.0);
  player.Axis(1, PadAxis::LeftX, -32000, 0.1);
  EXPECT_EQ(Typed(player), "");
  EXPECT_FALSE(player.overlay().shown);
  player.Axis(1, PadAxis::LeftX, 0, 0.2);
  player.Axis(1, PadAxis::LeftX, PadPlayer::kPressed - 1, 0.3);
  EXPECT_EQ(Typed(player), "");
  player.Axis(1, PadAxis::LeftX, PadPlayer::kPressed, 0.4);
  EXPECT_EQ(Typed(player), ".");
  // Between the two thresholds the direction stays held: no new move.
  player.Axis(1, PadAxis::LeftX, PadPlayer::kReleased, 0.5);
  player.Axis(1, PadAxis::LeftX, PadPlayer::kPressed + 5000, 0.6);
  EXPECT_EQ(Typed(player), "");
  player.Axis(1, PadAxis::LeftX, PadPlayer::kReleased - 1, 0.7);
  player.Axis(1, PadAxis::LeftX, PadPlayer::kPressed, 0.8);
  EXPECT_EQ(Typed(player), ".");
  // The stronger axis wins: mostly down is down, which lowers the strength.
  player.Axis(1, PadAxis::LeftX, 0, 0.9);
  player.Axis(1, PadAxis::LeftY, 0, 1.0);
  player.Axis(1, PadAxis::LeftX, 17000, 1.1);
  EXPECT_EQ(Typed(player), ".");
  player.Axis(1, PadAxis::LeftX, 0, 1.2);
  player.Axis(1, PadAxis::LeftY, 30000, 1.3);
  player.Axis(1, PadAxis::LeftX, 20000, 1.4);
  EXPECT_EQ(Typed(player), "");
  EXPECT_EQ(player.overlay().strength, PadPlayer::kFirstStrength - 1);
}

TEST(PadPlayer, WhicheverPadWasUsedLastPlays) {
  PadPlayer player;
  player.Await(KeyWait::Aim());
  player.SetLabels(1, PadLabels::Xbox);
  player.SetLabels(2, PadLabels::Nintendo);
  // Pad 1 holds right; pad 2 strikes: pad 1's direction no longer repeats.
  player.Button(1, B::Right, true, 0.0);
  EXPECT_EQ(player.overlay().labels, PadLabels::Xbox);
  player.Button(2, B::South, true, 0.1);
  EXPECT_EQ(player.overlay().labels, PadLabels::Nintendo);
  EXPECT_EQ(Typed(player), ".5");
  EXPECT_FALSE(player.NextRepeat());
  player.Tick(5.0);
  EXPECT_EQ(Typed(player), "");
  // Pulled out while in use: its drawings go.
  player.Removed(2);
  EXPECT_FALSE(player.overlay().shown);
  player.Button(1, B::South, true, 6.0);
  EXPECT_TRUE(player.overlay().shown);
  EXPECT_EQ(Typed(player), "5");
}

TEST(PadPlayer, ItsDrawingsShowWhileAPadIsInUseAndGoWithAKeyOfTheKeyboard) {
  PadPlayer player;
  player.Await(KeyWait::Answer("YN"));
  EXPECT_FALSE(player.overlay().shown);
  player.Button(1, B::Right, true, 0.0);
  EXPECT_TRUE(player.overlay().shown);
  EXPECT_EQ(player.overlay().wait, WaitKind::Answer);
  EXPECT_EQ(player.overlay().keyboard.column(), 1);
  player.KeyboardUsed();
  EXPECT_FALSE(player.overlay().shown);
  // A repeat due after the keyboard was used moves nothing.
  player.Tick(1.0);
  EXPECT_EQ(player.overlay().keyboard.column(), 1);
  // Each question starts on its first cap.
  player.Await(KeyWait::None());
  player.Await(KeyWait::Answer("YN"));
  EXPECT_EQ(player.overlay().keyboard.column(), 0);
}

}  // namespace
}  // namespace wren
