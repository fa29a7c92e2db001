// The PC keyboard's codes for the keys without a character, which every frontend with real keys
// shares; each frontend's own names for its keys are tested where the frontend is.
#include "platform/pc_keyboard.h"

#include <gtest/gtest.h>

namespace wren {
namespace {

// Each case names one key and its modifiers together with the key the game must get; the name is
// used as the test's name.
struct PcKeyCase {
  const char* name;
  PcKey key;
  KeyModifiers modifiers;
  Key expected;
};

// Each constant sets one of KeyModifiers' four flags by position, so reordering that struct's
// fields would change what these names mean.
constexpr KeyModifiers kPlain{};
constexpr KeyModifiers kShift{true, false, false, false};
constexpr KeyModifiers kCtrl{false, true, false, false};
constexpr KeyModifiers kAlt{false, false, true, false};
constexpr KeyModifiers kNumLock{false, false, false, true};

class PcKeyTest : public testing::TestWithParam<PcKeyCase> {};

TEST_P(PcKeyTest, GivesThePcCode) {
  const PcKeyCase& c = GetParam();
  const auto key = KeyWithoutText(c.key, c.modifiers);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->character, c.expected.character);
  EXPECT_EQ(key->scan, c.expected.scan);
}

// Modifiers change the code: plain Up gives 72, Ctrl+Up gives 141 and keypad 8 without Num Lock
// gives 72 as well. Shift+Tab becomes a scan code while plain Tab stays character 9.
INSTANTIATE_TEST_SUITE_P(
    Keys, PcKeyTest,
    testing::Values(PcKeyCase{"Enter", PcKey::kEnter, kPlain, Key::Char(kEnter)},
                    PcKeyCase{"KeypadEnter", PcKey::kKeypadEnter, kNumLock, Key::Char(kEnter)},
                    PcKeyCase{"Backspace", PcKey::kBackspace, kPlain, Key::Char(kBackspace)},
                    PcKeyCase{"Escape", PcKey::kEscape, kPlain, Key::Char(kEscape)},
                    PcKeyCase{"Tab", PcKey::kTab, kPlain, Key::Char(9)},
                    PcKeyCase{"ShiftTab", PcKey::kTab, kShift, Key::Special(15)},
                    PcKeyCase{"Home", PcKey::kHome, kPlain, Key::Special(71)},
                    PcKeyCase{"Up", PcKey::kUp, kPlain, Key::Special(72)},
                    PcKeyCase{"CtrlUp", PcKey::kUp, kCtrl, Key::Special(141)},
                    PcKeyCase{"CtrlRight", PcKey::kRight, kCtrl, Key::Special(116)},
                    PcKeyCase{"Delete", PcKey::kDelete, kPlain, Key::Special(83)},
                    PcKeyCase{"KeypadUpWithoutNumLock", PcKey::kKeypad8, kPlain, Key::Special(72)},
                    PcKeyCase{"KeypadMiddleWithoutNumLock", PcKey::kKeypad5, kPlain, Key::Special(76)},
                    PcKeyCase{"CtrlKeypadMiddle", PcKey::kKeypad5, kCtrl, Key::Special(143)},
                    PcKeyCase{"F1", PcKey::kF1, kPlain, Key::Special(59)},
                    PcKeyCase{"F10", PcKey::kF10, kPlain, Key::Special(68)},
                    PcKeyCase{"ShiftF2", PcKey::kF2, kShift, Key::Special(85)},
                    PcKeyCase{"CtrlF3", PcKey::kF3, kCtrl, Key::Special(96)},
                    PcKeyCase{"AltF4", PcKey::kF4, kAlt, Key::Special(107)},
                    PcKeyCase{"F12", PcKey::kF12, kPlain, Key::Special(134)},
                    PcKeyCase{"AltF12", PcKey::kF12, kAlt, Key::Special(140)}),
    [](const testing::TestParamInfo<PcKeyCase>& info) { return std::string(info.param.name); });

// The loop steps the enum through its integer values, so it needs kKeypad0 through kKeypadPeriod
// to be declared in one unbroken run. With Num Lock each of them gives no key here because it
// types text, and without Num Lock each gives a key.
TEST(PcKeyboard, TheKeypadWithNumLockTypesTextInstead) {
  for (PcKey key = PcKey::kKeypad0; key <= PcKey::kKeypadPeriod;
       key = static_cast<PcKey>(static_cast<int>(key) + 1)) {
    EXPECT_FALSE(KeyWithoutText(key, kNumLock).has_value()) << static_cast<int>(key);
    EXPECT_TRUE(KeyWithoutText(key, kPlain).has_value()) << static_cast<int>(key);
  }
}

// AimingKeyAt goes by the key's place alone, so the row's digits and the keypad's digits give the
// same characters; keys outside the aiming set give nothing.
TEST(PcKeyboard, TheAimingKeysByTheirPlace) {
  const std::pair<PcKey, char> placed[] = {
      {PcKey::kDigit1, '1'}, {PcKey::kDigit9, '9'},  {PcKey::kDigit0, '0'},  {PcKey::kComma, ','},
      {PcKey::kPeriod, '.'}, {PcKey::kKeypad0, '0'}, {PcKey::kKeypad7, '7'}, {PcKey::kKeypadPeriod, '.'}};
  for (const auto& [key, character] : placed) {
    const auto aiming = AimingKeyAt(key);
    ASSERT_TRUE(aiming) << character;
    EXPECT_EQ(aiming->character, character);
  }
  for (const PcKey other : {PcKey::kEnter, PcKey::kLeft, PcKey::kF1, PcKey::kKeypadEnter})
    EXPECT_FALSE(AimingKeyAt(other));
  // Keys that type text give no key without text.
  EXPECT_FALSE(KeyWithoutText(PcKey::kDigit5, {}));
  // The comma is text too, even though it is also an aiming key.
  EXPECT_FALSE(KeyWithoutText(PcKey::kComma, {}));
}

// Alt with either Enter, and plain F11, belong to the frontend; F11 gives the game no key, while
// plain Enter and F12 are not full-screen keys.
TEST(PcKeyboard, AltEnterAndF11AreTheFrontendsOwn) {
  EXPECT_TRUE(IsFullScreenKey(PcKey::kEnter, kAlt));
  EXPECT_TRUE(IsFullScreenKey(PcKey::kKeypadEnter, kAlt));
  EXPECT_TRUE(IsFullScreenKey(PcKey::kF11, kPlain));
  EXPECT_FALSE(IsFullScreenKey(PcKey::kEnter, kPlain));
  EXPECT_FALSE(IsFullScreenKey(PcKey::kF12, kPlain));
  EXPECT_FALSE(KeyWithoutText(PcKey::kF11, kPlain).has_value());
}

// TextKeys appends one key per character that has a byte in code page 437 and drops any other, so
// four keys come from five characters.
TEST(PcKeyboard, TextBecomesCodePage437Keys) {
  std::deque<Key> keys;
  TextKeys("a,", keys);
  TextKeys("\xC3\xA9", keys);      // é is 130 in code page 437
  TextKeys("\xE2\x82\xAC", keys);  // the euro sign has no place there and is dropped
  TextKeys("\xE2\x95\x94", keys);  // a box corner is 201
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].character, 'a');
  EXPECT_EQ(keys[1].character, ',');
  EXPECT_EQ(keys[2].character, 130);
  EXPECT_EQ(keys[3].character, 201);
}

}  // namespace
}  // namespace wren
