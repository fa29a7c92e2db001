// The touch player: what the page's controls and its answer field type for each thing the game
// waits for, the repeats of a held control, and the panel the page lays out.
#include "frontends/touch/touch_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/shown_keys.h"

namespace wren {
namespace {

// One thing the page hands over: a control pressed and let go at once, or told once (the field's
// text, its Enter, an answer's button).
struct Step {
  std::string what;
  std::string text;
  enum { Tap, Once } how = Tap;
};
Step Tap(const char* control) {
  return {control, "", Step::Tap};
}
Step Once(const char* what, const char* text = "") {
  return {what, text, Step::Once};
}
Step Field(const char* text) {
  return Once("field", text);
}
Step Answer(const char* text) {
  return Once("answer", text);
}

// The keys typed, Enter as '>' and Backspace as '<'.
std::string Typed(TouchPlayer& player) {
  return test::TypedBy(player);
}

// Hands the steps over a millisecond apart (no repeat comes due) and returns what they typed.
std::string Play(TouchPlayer& player, const std::vector<Step>& steps) {
  double now = 0;
  for (const Step& s : steps) {
    now += 0.001;
    EXPECT_TRUE(player.Handle(s.what, true, s.text, now)) << s.what;
    if (s.how == Step::Tap) {
      EXPECT_TRUE(player.Handle(s.what, false, s.text, now)) << s.what;
    }
  }
  return Typed(player);
}

TEST(TouchPlayer, TypesTheKeysOfWhatTheGameWaitsFor) {
  struct Case {
    const char* name;
    KeyWait wait;
    std::vector<Step> steps;
    std::string typed;
  };
  const Case cases[] = {
      {"any key: go on", KeyWait::AnyKey(), {Tap("go")}, ">"},
      {"any key: a tap on the picture", KeyWait::AnyKey(), {Tap("picture")}, ">"},
      {"any key: the aiming controls type nothing",
       KeyWait::AnyKey(),
       {Tap("left"), Tap("strike"), Tap("boss"), Tap("stronger"), Answer("Y")},
       ""},
      {"aim: left and right walk the putter",
       KeyWait::Aim(),
       {Tap("left"), Tap("right"), Tap("right")},
       ",.."},
      {"aim: strike at the first strength", KeyWait::Aim(), {Tap("strike")}, "5"},
      {"aim: weaker and stronger choose the strength",
       KeyWait::Aim(),
       {Tap("stronger"), Tap("stronger"), Tap("strike"), Tap("weaker"), Tap("weaker"), Tap("weaker"),
        Tap("strike")},
       "74"},
      {"aim: ten strikes with 0",
       KeyWait::Aim(),
       {Tap("stronger"), Tap("stronger"), Tap("stronger"), Tap("stronger"), Tap("stronger"), Tap("stronger"),
        Tap("strike")},
       "0"},
      {"aim: one is the least",
       KeyWait::Aim(),
       {Tap("weaker"), Tap("weaker"), Tap("weaker"), Tap("weaker"), Tap("weaker"), Tap("weaker"),
        Tap("strike")},
       "1"},
      {"aim: the boss hides the game", KeyWait::Aim(), {Tap("boss")}, " "},
      {"aim: go on and the picture type nothing", KeyWait::Aim(), {Tap("go"), Tap("picture")}, ""},
      {"hidden: the boss's control brings the game back",
       KeyWait::OneKey("r"),
       {Tap("go"), Tap("picture"), Tap("strike"), Tap("boss")},
       "r"},
      {"question: a button answers it at once", KeyWait::Answer("YN"), {Answer("N")}, "N>"},
      {"question: a character it does not take has no button", KeyWait::Answer("YN"), {Answer("X")}, ""},
      {"question: a button takes back what the field typed",
       KeyWait::Answer("YN"),
       {Field("y"), Field("yx"), Answer("Y")},
       "yx<<Y>"},
      {"question: the field and its Enter", KeyWait::Answer("12C"), {Field("C"), Once("enter")}, "C>"},
      {"question: go on ends the answer too", KeyWait::Answer("12C"), {Field("2"), Tap("go")}, "2>"},
      {"question: Backspace on an empty field",
       KeyWait::Answer(kDigits),
       {Once("backspace"), Field("3")},
       "<3"},
      {"name: typed letter by letter, one taken back",
       KeyWait::Answer(),
       {Field("A"), Field("AL"), Field("ALX"), Field("AL"), Field("AL!"), Once("enter")},
       "ALX<!>"},
      {"name: a word the phone's keyboard corrects is typed again from where it differs",
       KeyWait::Answer(),
       {Field("teh"), Field("the "), Field("")},
       "teh<<he <<<<"},
      {"name: characters through code page 437, those it lacks dropped",
       KeyWait::Answer(),
       {Field("\xc3\xa9t\xe2\x82\xac"), Once("enter")},
       "\x82t>"},
      {"name: after Enter the field starts afresh",
       KeyWait::Answer(),
       {Field("AB"), Once("enter"), Field("C")},
       "AB>C"},
      {"name: no buttons", KeyWait::Answer(), {Answer("A")}, ""},
      {"busy: the controls type nothing, the phone's keyboard types its keys",
       KeyWait::None(),
       {Tap("go"), Tap("picture"), Tap("left"), Tap("strike"), Tap("boss"), Field("a")},
       "a"},
  };
  for (const Case& c : cases) {
    TouchPlayer player;
    player.Await(c.wait);
    EXPECT_EQ(Play(player, c.steps), c.typed) << c.name;
  }
}

TEST(TouchPlayer, NamesItDoesNotKnowAreRefused) {
  TouchPlayer player;
  player.Await(KeyWait::Aim());
  for (const char* name : {"", "Left", "jump", "answer"})
    EXPECT_FALSE(player.Handle(name, true, "", 0)) << name;
  EXPECT_FALSE(player.Handle("answer", true, "YN", 0));
  EXPECT_EQ(Typed(player), "");
  EXPECT_FALSE(player.panel().shown);
}

TEST(TouchPlayer, AHeldControlRepeatsAfterADelayUntilLetGo) {
  TouchPlayer player;
  player.Await(KeyWait::Aim());
  player.Handle("right", true, "", 10.0);
  EXPECT_EQ(Typed(player), ".");
  ASSERT_TRUE(player.NextRepeat());
  EXPECT_DOUBLE_EQ(*player.NextRepeat(), 10.0 + HeldRepeat::kDelay);
  player.Handle("tick", false, "", 10.0 + HeldRepeat::kDelay - 0.01);
  EXPECT_EQ(Typed(player), "");
  player.Handle("tick", false, "", 10.0 + HeldRepeat::kDelay);
  EXPECT_EQ(Typed(player), ".");
  player.Handle("tick", false, "", 10.0 + HeldRepeat::kDelay + HeldRepeat::kInterval + 0.001);
  EXPECT_EQ(Typed(player), ".");
  // A page that comes late gets one move, not a burst.
  player.Handle("tick", false, "", 20.0);
  EXPECT_EQ(Typed(player), ".");
  // A repeat that comes while the game is busy (the marker being drawn) types nothing.
  player.Await(KeyWait::None());
  player.Handle("tick", false, "", 20.2);
  player.Await(KeyWait::Aim());
  EXPECT_EQ(Typed(player), "");
  // Another control let go leaves it held; its own release ends it.
  player.Handle("strike", true, "", 20.3);
  player.Handle("strike", false, "", 20.3);
  EXPECT_EQ(Typed(player), "5");
  player.Handle("tick", false, "", 20.4);
  EXPECT_EQ(Typed(player), ".");
  player.Handle("right", false, "", 20.45);
  EXPECT_FALSE(player.NextRepeat());
  player.Handle("tick", false, "", 30.0);
  EXPECT_EQ(Typed(player), "");

  // The strength repeats too, up to ten and no further; a strike does not repeat.
  player.Handle("stronger", true, "", 40.0);
  for (double t = 40.0; t < 45.0; t += 0.05) player.Handle("tick", false, "", t);
  player.Handle("stronger", false, "", 45.0);
  EXPECT_EQ(player.panel().strength, kMostStrength);
  player.Handle("strike", true, "", 46.0);
  EXPECT_FALSE(player.NextRepeat());
  for (double t = 46.0; t < 48.0; t += 0.05) player.Handle("tick", false, "", t);
  EXPECT_EQ(Typed(player), "0");
}

TEST(TouchPlayer, ItsPanelShowsOnceTouchedAndGoesWithAKeyOrAPad) {
  TouchPlayer player;
  player.Await(KeyWait::AnyKey());
  EXPECT_FALSE(player.panel().shown);
  player.Handle("touched", true, "", 0);
  EXPECT_TRUE(player.panel().shown);
  EXPECT_EQ(Typed(player), "");
  player.OtherInputUsed();
  EXPECT_FALSE(player.panel().shown);
  // Any control touched shows it too; a key used while one is held stops its repeats.
  player.Await(KeyWait::Aim());
  player.Handle("left", true, "", 1.0);
  EXPECT_TRUE(player.panel().shown);
  player.OtherInputUsed();
  EXPECT_FALSE(player.NextRepeat());
  EXPECT_EQ(Typed(player), ",");
  player.Handle("field", false, "A", 2.0);
  EXPECT_TRUE(player.panel().shown);
}

TEST(TouchPlayer, ThePanelFollowsWhatTheGameWaitsForAndKeepsItWhileItIsBusy) {
  struct Case {
    KeyWait wait;
    WaitKind shows;
    std::string choices;
    bool digits;
  };
  const Case cases[] = {
      {KeyWait::AnyKey(), WaitKind::AnyKey, "", false},
      {KeyWait::Aim(), WaitKind::Aim, "", false},
      {KeyWait::OneKey("r"), WaitKind::OneKey, "", false},
      {KeyWait::Answer("YN"), WaitKind::Answer, "YN", false},
      {KeyWait::Answer("12C"), WaitKind::Answer, "12C", false},
      {KeyWait::Answer(kDigits), WaitKind::Answer, "", true},
      {KeyWait::Answer(), WaitKind::Answer, "", false},
  };
  for (const Case& c : cases) {
    TouchPlayer player;
    player.Await(c.wait);
    player.Await(KeyWait::None());
    EXPECT_EQ(player.panel().wait, c.shows) << c.wait.accepts;
    EXPECT_EQ(player.panel().choices, c.choices) << c.wait.accepts;
    EXPECT_EQ(player.panel().digits, c.digits) << c.wait.accepts;
  }
}

TEST(TouchPlayer, EachAnswerStartsWithAnEmptyField) {
  TouchPlayer player;
  player.Await(KeyWait::Answer("YN"));
  const int first = player.panel().answer;
  player.Handle("field", false, "Y", 0);
  EXPECT_EQ(player.panel().answer, first);
  player.Handle("enter", false, "", 0);
  EXPECT_EQ(player.panel().answer, first + 1);
  // The same question asked again after a refused answer starts afresh too.
  player.Await(KeyWait::None());
  player.Await(KeyWait::Answer("YN"));
  EXPECT_EQ(player.panel().answer, first + 2);
  player.Handle("field", false, "N", 0);
  player.Handle("answer", false, "Y", 0);
  EXPECT_EQ(player.panel().answer, first + 3);
  EXPECT_EQ(Typed(player), "Y>N<Y>");
  // The field emptied by the page types nothing more.
  player.Handle("field", false, "", 0);
  EXPECT_EQ(Typed(player), "");
}

}  // namespace
}  // namespace wren
