// Pads looked at on every frame (the page's Gamepad API): each look compared with the one before.
#include "frontends/pad/polled_pads.h"

#include <gtest/gtest.h>

namespace wren {
namespace {

std::string Typed(PadPlayer& player) {
  std::deque<Key> keys;
  player.TakeKeys(keys);
  std::string text;
  for (const Key& k : keys) text += k.character == kEnter ? '>' : static_cast<char>(k.character);
  return text;
}

PadLook Look(uint32_t pressed, double x = 0, bool standard = true, const char* name = "Xbox 360 Controller") {
  return {standard, pressed, x, 0, name};
}

TEST(PolledPads, ThePressThatShowedThePadCountsAndOnlyChangesActAfterIt) {
  PadPlayer player;
  PolledPads pads;
  player.Await(KeyWait::AnyKey());
  pads.Saw(0, Look(1u << 0), 0.0, player);  // first seen with A down
  EXPECT_EQ(Typed(player), ">");
  pads.Saw(0, Look(1u << 0), 0.1, player);  // still down: nothing new
  pads.Saw(0, Look(0), 0.2, player);
  pads.Saw(0, Look(1u << 9), 0.3, player);  // Start acts when let go
  EXPECT_EQ(Typed(player), "");
  pads.Saw(0, Look(0), 0.4, player);
  EXPECT_EQ(Typed(player), ">");
}

TEST(PolledPads, ButtonsByTheStandardMappingOrAsMostPadsNumberThemAndNoTriggers) {
  struct Case {
    bool standard;
    int number;
    std::string typed;  // while aiming
  };
  const Case cases[] = {
      {true, 0, "5"}, {true, 14, ","}, {true, 15, "."}, {true, 8, " "},  {true, 6, ""},
      {true, 7, ""},  {false, 0, "5"}, {false, 8, " "}, {false, 14, ""}, {false, 6, ""},
  };
  for (const Case& c : cases) {
    PadPlayer player;
    PolledPads pads;
    player.Await(KeyWait::Aim());
    pads.Saw(0, Look(0, 0, c.standard), 0.0, player);
    pads.Saw(0, Look(1u << c.number, 0, c.standard), 0.1, player);
    pads.Saw(0, Look(0, 0, c.standard), 0.2, player);
    EXPECT_EQ(Typed(player), c.typed) << (c.standard ? "standard " : "other ") << c.number;
  }
}

TEST(PolledPads, TheStickTheLabelsAndAPadThatGoes) {
  PadPlayer player;
  PolledPads pads;
  player.Await(KeyWait::Aim());
  const char* nintendo = "057e-2009-Pro Controller";
  pads.Saw(3, Look(0, 0, true, nintendo), 0.0, player);
  pads.Saw(3, Look(0, -0.9, true, ""), 0.1, player);  // the name only when new
  EXPECT_EQ(Typed(player), ",");
  EXPECT_EQ(player.overlay().labels, PadLabels::Nintendo);
  EXPECT_TRUE(player.overlay().shown);
  pads.Gone(3, player);
  EXPECT_FALSE(player.overlay().shown);
  // An axis first seen at its end is a trigger or a stick held: it is not read.
  pads.Saw(4, Look(0, -1.0), 1.0, player);
  pads.Saw(4, Look(0, -0.95), 1.1, player);
  EXPECT_EQ(Typed(player), "");
}

TEST(PadLabels, FromThePadsName) {
  EXPECT_EQ(PadLabelsOfName("Nintendo Switch Pro Controller"), PadLabels::Nintendo);
  EXPECT_EQ(PadLabelsOfName("Joy-Con (L/R)"), PadLabels::Nintendo);
  EXPECT_EQ(PadLabelsOfName("054c-09cc-Wireless Controller"), PadLabels::PlayStation);
  EXPECT_EQ(PadLabelsOfName("PS4 Controller"), PadLabels::PlayStation);
  EXPECT_EQ(PadLabelsOfName("Sony Interactive Entertainment DualSense Wireless Controller"),
            PadLabels::PlayStation);
  EXPECT_EQ(PadLabelsOfName("Xbox 360 Controller (STANDARD GAMEPAD Vendor: 045e Product: 028e)"),
            PadLabels::Xbox);
  EXPECT_EQ(PadLabelsOfName("Generic USB Joystick"), PadLabels::Xbox);
  EXPECT_STREQ(NamesOf(PadLabels::Nintendo).south, "B");
  EXPECT_STREQ(NamesOf(PadLabels::Xbox).south, "A");
}

}  // namespace
}  // namespace wren
