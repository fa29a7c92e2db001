// The window's keyboard only exists where the window frontend is built.
#ifdef WREN_HAVE_WINDOW
#include "frontends/window/sdl_keys.h"

#include <gtest/gtest.h>

namespace wren {
namespace {

// Builds a key as SDL would deliver it. The symbol comes from the current layout for that
// scancode, and the modifiers default to none. The layout cases below overwrite `sym` afterwards.
SDL_Keysym Press(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.scancode = scancode;
  key.sym = SDL_GetKeyFromScancode(scancode);
  key.mod = mod;
  return key;
}

struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  Uint16 mod;
  // Only `character` and `scan` of the expected key are compared.
  Key expected;
};

class KeyWithoutTextTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyWithoutTextTest, GivesThePcCode) {
  const KeyCase& c = GetParam();
  // Keys such as Enter, Backspace and Escape come as characters; the rest come as special scan
  // codes. Ctrl and Shift give codes of their own, as CtrlRight and ShiftF2 show.
  const auto key = KeyWithoutText(Press(c.scancode, c.mod));
  // ASSERT, so a missing key stops the case before `key` is dereferenced.
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->character, c.expected.character);
  EXPECT_EQ(key->scan, c.expected.scan);
}

// The lambda turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyWithoutTextTest,
    testing::Values(KeyCase{"Enter", SDL_SCANCODE_RETURN, KMOD_NONE, Key::Char(kEnter)},
                    KeyCase{"KeypadEnter", SDL_SCANCODE_KP_ENTER, KMOD_NUM, Key::Char(kEnter)},
                    KeyCase{"Backspace", SDL_SCANCODE_BACKSPACE, KMOD_NONE, Key::Char(kBackspace)},
                    KeyCase{"Escape", SDL_SCANCODE_ESCAPE, KMOD_NONE, Key::Char(kEscape)},
                    KeyCase{"Up", SDL_SCANCODE_UP, KMOD_NONE, Key::Special(72)},
                    KeyCase{"Left", SDL_SCANCODE_LEFT, KMOD_NONE, Key::Special(75)},
                    KeyCase{"CtrlRight", SDL_SCANCODE_RIGHT, KMOD_LCTRL, Key::Special(116)},
                    KeyCase{"Delete", SDL_SCANCODE_DELETE, KMOD_NONE, Key::Special(83)},
                    KeyCase{"F1", SDL_SCANCODE_F1, KMOD_NONE, Key::Special(59)},
                    KeyCase{"F10", SDL_SCANCODE_F10, KMOD_NONE, Key::Special(68)},
                    KeyCase{"ShiftF2", SDL_SCANCODE_F2, KMOD_LSHIFT, Key::Special(85)},
                    KeyCase{"F12", SDL_SCANCODE_F12, KMOD_NONE, Key::Special(134)},
                    KeyCase{"KeypadUpWithoutNumLock", SDL_SCANCODE_KP_8, KMOD_NONE, Key::Special(72)}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// While aiming, the keys of the digit row, of ',' and '.' and of the keypad's digits count by their
// place, whatever the layout types there (the text they type is left out by the window).
TEST(SdlKeys, AimingKeysCountByTheirPlace) {
  struct Case {
    SDL_Scancode scancode;
    Uint16 mod;
    char aiming;  // 0: not an aiming key
  };
  // Shift still aims, as 5 with Shift shows. The keypad aims with or without Num Lock. Ctrl or
  // right Alt with a digit gives nothing, as do letters and space.
  const Case cases[] = {
      {SDL_SCANCODE_1, KMOD_NONE, '1'},         {SDL_SCANCODE_5, KMOD_NONE, '5'},
      {SDL_SCANCODE_5, KMOD_LSHIFT, '5'},       {SDL_SCANCODE_0, KMOD_NONE, '0'},
      {SDL_SCANCODE_COMMA, KMOD_NONE, ','},     {SDL_SCANCODE_PERIOD, KMOD_NONE, '.'},
      {SDL_SCANCODE_KP_3, KMOD_NUM, '3'},       {SDL_SCANCODE_KP_3, KMOD_NONE, '3'},
      {SDL_SCANCODE_KP_PERIOD, KMOD_NONE, '.'}, {SDL_SCANCODE_M, KMOD_NONE, 0},
      {SDL_SCANCODE_Q, KMOD_NONE, 0},           {SDL_SCANCODE_SPACE, KMOD_NONE, 0},
      {SDL_SCANCODE_5, KMOD_LCTRL, 0},          {SDL_SCANCODE_5, KMOD_RALT, 0},
  };
  for (const Case& c : cases) {
    const auto key = AimingKeyAt(Press(c.scancode, c.mod));
    // The ASSERT stops at the first case that is wrong and names its scancode and modifiers.
    ASSERT_EQ(key.has_value(), c.aiming != 0) << SDL_GetScancodeName(c.scancode) << " " << c.mod;
    if (key) EXPECT_EQ(key->character, c.aiming) << SDL_GetScancodeName(c.scancode);
  }
}

TEST(SdlKeys, KeysThatTypeTextGiveNothingHere) {
  // Letters, digits, the putter keys and the keypad with Num Lock come as text instead.
  for (const SDL_Scancode s :
       {SDL_SCANCODE_Q, SDL_SCANCODE_1, SDL_SCANCODE_COMMA, SDL_SCANCODE_PERIOD, SDL_SCANCODE_SPACE}) {
    // These keys type text, so KeyWithoutText must give nothing for them.
    EXPECT_FALSE(KeyWithoutText(Press(s)).has_value()) << SDL_GetScancodeName(s);
  }
  // With Num Lock the keypad types digits as text. Without it, keypad 8 is Up (see
  // KeypadUpWithoutNumLock).
  EXPECT_FALSE(KeyWithoutText(Press(SDL_SCANCODE_KP_8, KMOD_NUM)).has_value());
  // A modifier pressed alone gives no key.
  EXPECT_FALSE(KeyWithoutText(Press(SDL_SCANCODE_LSHIFT)).has_value());
}

TEST(SdlKeys, TextBecomesCodePage437Keys) {
  // TextKeys appends to the queue, so the three calls build one sequence.
  std::deque<Key> keys;
  TextKeys("a,", keys);
  TextKeys("\xC3\xA9", keys);      // é is 130 in code page 437
  TextKeys("\xE2\x82\xAC", keys);  // the euro sign has no place there and is dropped
  // Two keys come from "a,", one from é, and none from the euro sign.
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].character, 'a');
  EXPECT_EQ(keys[1].character, ',');
  EXPECT_EQ(keys[2].character, 130);
}

TEST(SdlKeys, AltEnterAndF11AreTheWindowsOwn) {
  // Either Alt key with Enter, or F11 alone, is the full-screen key; plain Enter is not.
  EXPECT_TRUE(IsFullScreenKey(Press(SDL_SCANCODE_RETURN, KMOD_LALT)));
  EXPECT_TRUE(IsFullScreenKey(Press(SDL_SCANCODE_F11)));
  EXPECT_FALSE(IsFullScreenKey(Press(SDL_SCANCODE_RETURN)));
}

TEST(SdlKeys, TheWindowKeepsItsOwnKeysForFullScreenScreenshotsAndVolume) {
  struct Case {
    SDL_Scancode scancode;
    SDL_Keycode sym;  // as the keyboard's layout names the key
    Uint16 mod;
    WindowKey expected;
  };
  // Quieter and Louder need Ctrl; Shift added still counts, but Alt added does not. Louder and
  // Mute are found by the layout's symbol (+ or m) wherever that key sits.
  const Case cases[] = {
      {SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, WindowKey::FullScreen},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT, WindowKey::FullScreen},
      {SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_NONE, WindowKey::Screenshot},
      {SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_LCTRL, WindowKey::Quieter},
      {SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, KMOD_RCTRL, WindowKey::Quieter},
      {SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LCTRL, WindowKey::Louder},
      {SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LCTRL | KMOD_LSHIFT, WindowKey::Louder},
      {SDL_SCANCODE_RIGHTBRACKET, SDLK_PLUS, KMOD_LCTRL, WindowKey::Louder},  // a German layout's + key
      {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, KMOD_LCTRL, WindowKey::Louder},
      {SDL_SCANCODE_M, SDLK_m, KMOD_LCTRL, WindowKey::Mute},
      {SDL_SCANCODE_SEMICOLON, SDLK_m, KMOD_RCTRL, WindowKey::Mute},  // where a French layout has M
      // The game's keys stay the game's.
      {SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_NONE, WindowKey::None},
      {SDL_SCANCODE_M, SDLK_m, KMOD_NONE, WindowKey::None},
      {SDL_SCANCODE_M, SDLK_m, KMOD_LSHIFT, WindowKey::None},
      {SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_LCTRL | KMOD_LALT, WindowKey::None},
      {SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, WindowKey::None},
      {SDL_SCANCODE_UP, SDLK_UP, KMOD_LCTRL, WindowKey::None},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, WindowKey::None},
  };
  for (const Case& c : cases) {
    SDL_Keysym key = Press(c.scancode, c.mod);
    // Overwrites the symbol so the case's layout applies instead of the one the test machine has.
    key.sym = c.sym;
    EXPECT_EQ(WindowKeyOf(key), c.expected) << SDL_GetScancodeName(c.scancode) << " " << c.mod;
    // A window key gives the game no key of its own.
    if (c.expected != WindowKey::None && c.expected != WindowKey::FullScreen) {
      // For a key the window keeps, the game must get no key of its own. Full-screen cases are
      // left out of this check.
      EXPECT_FALSE(KeyWithoutText(key).has_value()) << SDL_GetScancodeName(c.scancode);
    }
  }
}

}  // namespace
}  // namespace wren
#endif
