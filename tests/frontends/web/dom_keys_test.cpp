// The web page's keyboard: each keydown as a browser reports it, and the keys the game gets, which
// must be the window's for the same key on the same keyboard.
#include "frontends/web/dom_keys.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#ifdef WREN_HAVE_WINDOW
#include "frontends/window/sdl_keys.h"
#endif

namespace wren {
namespace {

// Modifier bits combined with |. The window test loops over 0 to 7, so it tries only Shift, Ctrl
// and Alt.
enum Mods { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4, kMeta = 8, kAltGraph = 16 };

// The fields go code, key, then Shift, Ctrl, Alt, Meta and AltGraph as booleans, in that order.
DomKeyEvent Event(const char* code, const char* key, int mods = kNone) {
  return {code,
          key,
          (mods & kShift) != 0,
          (mods & kCtrl) != 0,
          (mods & kAlt) != 0,
          (mods & kMeta) != 0,
          (mods & kAltGraph) != 0};
}

// One keydown with the use expected from TranslateDomKey and the exact keys it must append, none
// when the key is left to the browser.
struct DomCase {
  const char* name;
  DomKeyEvent event;
  DomKeyUse use;
  std::vector<Key> keys;
};

class DomKeyTest : public testing::TestWithParam<DomCase> {};

// Both the character and the scan of each key must match, so a special key and a character with
// the same number would still differ.
TEST_P(DomKeyTest, GivesTheWindowsKeys) {
  const DomCase& c = GetParam();
  std::deque<Key> keys;
  EXPECT_EQ(TranslateDomKey(c.event, keys), c.use);
  ASSERT_EQ(keys.size(), c.keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].character, c.keys[i].character) << i;
    EXPECT_EQ(keys[i].scan, c.keys[i].scan) << i;
  }
}

// A use of kNone means the game takes nothing and the event stays with the browser, which is what
// these short names spell out.
const DomKeyUse kGame = DomKeyUse::kGame;
const DomKeyUse kBrowser = DomKeyUse::kNone;

// Each case's name becomes the test's name through the last argument, so names must be unique
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Keys, DomKeyTest,
    testing::Values(
        DomCase{"Letter", Event("KeyQ", "q"), kGame, {Key::Char('q')}},
        DomCase{"Capital", Event("KeyQ", "Q", kShift), kGame, {Key::Char('Q')}},
        DomCase{"Digit", Event("Digit0", "0"), kGame, {Key::Char('0')}},
        DomCase{"Comma", Event("Comma", ","), kGame, {Key::Char(',')}},
        DomCase{"Space", Event("Space", " "), kGame, {Key::Char(' ')}},
        DomCase{"AccentedLetter", Event("Semicolon", "\xC3\xA9"), kGame, {Key::Char(130)}},
        DomCase{"AltGraphCharacter", Event("KeyQ", "@", kCtrl | kAlt | kAltGraph), kGame, {Key::Char('@')}},
        DomCase{"CharacterNotInTheCodePage", Event("KeyE", "\xE2\x82\xAC", kAltGraph), kBrowser, {}},
        DomCase{"Enter", Event("Enter", "Enter"), kGame, {Key::Char(kEnter)}},
        DomCase{"KeypadEnter", Event("NumpadEnter", "Enter"), kGame, {Key::Char(kEnter)}},
        DomCase{"Backspace", Event("Backspace", "Backspace"), kGame, {Key::Char(kBackspace)}},
        DomCase{"Escape", Event("Escape", "Escape"), kGame, {Key::Char(kEscape)}},
        DomCase{"Tab", Event("Tab", "Tab"), kGame, {Key::Char(9)}},
        DomCase{"ShiftTab", Event("Tab", "Tab", kShift), kGame, {Key::Special(15)}},
        DomCase{"Up", Event("ArrowUp", "ArrowUp"), kGame, {Key::Special(72)}},
        DomCase{"CtrlRight", Event("ArrowRight", "ArrowRight", kCtrl), kGame, {Key::Special(116)}},
        DomCase{"KeypadUpWithoutNumLock", Event("Numpad8", "ArrowUp"), kGame, {Key::Special(72)}},
        DomCase{"KeypadMiddleWithoutNumLock", Event("Numpad5", "Clear"), kGame, {Key::Special(76)}},
        DomCase{"KeypadDigitWithNumLock", Event("Numpad8", "8"), kGame, {Key::Char('8')}},
        DomCase{"KeypadPointWithNumLock", Event("NumpadDecimal", "."), kGame, {Key::Char('.')}},
        DomCase{"F1IsTheBrowsers", Event("F1", "F1"), kBrowser, {}},
        DomCase{"ShiftF2IsTheBrowsers", Event("F2", "F2", kShift), kBrowser, {}},
        DomCase{"F5IsTheBrowsers", Event("F5", "F5"), kBrowser, {}},
        DomCase{"CtrlF5IsTheBrowsers", Event("F5", "F5", kCtrl), kBrowser, {}},
        DomCase{"F12IsTheBrowsers", Event("F12", "F12"), kBrowser, {}},
        DomCase{"CtrlPlusIsTheBrowsers", Event("Equal", "=", kCtrl), kBrowser, {}},
        DomCase{"CtrlAIsTheBrowsers", Event("KeyA", "a", kCtrl), kBrowser, {}},
        DomCase{"AltEnter", Event("Enter", "Enter", kAlt), DomKeyUse::kFullScreen, {}},
        DomCase{"F11", Event("F11", "F11"), DomKeyUse::kFullScreen, {}},
        DomCase{"CtrlLetterIsTheBrowsers", Event("KeyR", "r", kCtrl), kBrowser, {}},
        DomCase{"AltLetterIsTheBrowsers", Event("KeyF", "f", kAlt), kBrowser, {}},
        DomCase{"SystemKeyLetterIsTheBrowsers", Event("KeyR", "r", kMeta), kBrowser, {}},
        DomCase{"Shift", Event("ShiftLeft", "Shift", kShift), kBrowser, {}},
        DomCase{"DeadKey", Event("BracketLeft", "Dead"), kBrowser, {}},
        DomCase{"UnknownKey", Event("", "Unidentified"), kBrowser, {}}),
    [](const testing::TestParamInfo<DomCase>& info) { return std::string(info.param.name); });

#ifdef WREN_HAVE_WINDOW
// The same physical keys, as SDL names them and as a browser does, give the same keys with every
// combination of modifiers; only the function keys other than F11 stay the browser's on the page.
TEST(DomKeys, EveryKeyWithoutACharacterIsTheWindows) {
  struct Pair {
    SDL_Scancode scancode;
    const char* code;
  };
  const Pair pairs[] = {
      {SDL_SCANCODE_RETURN, "Enter"},
      {SDL_SCANCODE_KP_ENTER, "NumpadEnter"},
      {SDL_SCANCODE_BACKSPACE, "Backspace"},
      {SDL_SCANCODE_ESCAPE, "Escape"},
      {SDL_SCANCODE_TAB, "Tab"},
      {SDL_SCANCODE_HOME, "Home"},
      {SDL_SCANCODE_UP, "ArrowUp"},
      {SDL_SCANCODE_PAGEUP, "PageUp"},
      {SDL_SCANCODE_LEFT, "ArrowLeft"},
      {SDL_SCANCODE_RIGHT, "ArrowRight"},
      {SDL_SCANCODE_END, "End"},
      {SDL_SCANCODE_DOWN, "ArrowDown"},
      {SDL_SCANCODE_PAGEDOWN, "PageDown"},
      {SDL_SCANCODE_INSERT, "Insert"},
      {SDL_SCANCODE_DELETE, "Delete"},
      {SDL_SCANCODE_KP_0, "Numpad0"},
      {SDL_SCANCODE_KP_5, "Numpad5"},
      {SDL_SCANCODE_KP_9, "Numpad9"},
      {SDL_SCANCODE_KP_PERIOD, "NumpadDecimal"},
      {SDL_SCANCODE_F1, "F1"},
      {SDL_SCANCODE_F7, "F7"},
      {SDL_SCANCODE_F10, "F10"},
      {SDL_SCANCODE_F11, "F11"},
      {SDL_SCANCODE_F12, "F12"},
  };
  // Each key is tried with all eight combinations of Shift, Ctrl and Alt, each set the same way on
  // the SDL keysym and the DOM event.
  for (const Pair& p : pairs) {
    for (int mods = 0; mods < 8; ++mods) {
      SDL_Keysym sdl{};
      sdl.scancode = p.scancode;
      // Left-hand modifier flags stand for each modifier on the SDL side.
      sdl.mod = static_cast<Uint16>(((mods & kShift) ? KMOD_LSHIFT : 0) | ((mods & kCtrl) ? KMOD_LCTRL : 0) |
                                    ((mods & kAlt) ? KMOD_LALT : 0));
      // Num Lock off: a browser names the keypad's keys by what they do then.
      std::deque<Key> keys;
      // With "Unidentified" as key, only the physical code can decide the translation, as it would
      // for the window's scancode.
      const DomKeyUse use = TranslateDomKey(Event(p.code, "Unidentified", mods), keys);
      const std::string what = std::string(p.code) + " with modifiers " + std::to_string(mods);
      // F11 and Alt+Enter go full screen on the page exactly where the window's IsFullScreenKey
      // says so.
      EXPECT_EQ(use == DomKeyUse::kFullScreen, IsFullScreenKey(sdl)) << what;
      const bool browsers = std::string_view(p.code).starts_with("F") && std::string_view(p.code) != "F11";
      // The expected keys are the window's own KeyWithoutText result, or none for full-screen keys
      // and the function keys left to the browser.
      const auto window = IsFullScreenKey(sdl) || browsers ? std::nullopt : KeyWithoutText(sdl);
      // The page gives at most one key here, and only where the window would.
      ASSERT_EQ(keys.size(), window ? 1u : 0u) << what;
      if (window) {
        EXPECT_EQ(keys[0].character, window->character) << what;
        EXPECT_EQ(keys[0].scan, window->scan) << what;
      }
    }
  }
}
#endif

}  // namespace
}  // namespace wren

namespace wren {
namespace {

// On a French keyboard the digit row types & é " ' ( - è _ ç à and the keys of ',' and '.' type ;
// and :. While aiming they strike and aim by their place, in the page as in the window; at a
// question they type what they type. Shortcuts stay the browser's.
TEST(DomKeys, AimingKeysCountByTheirPlaceOnAnyLayout) {
  struct Case {
    const char* code;
    const char* typed;  // on a French keyboard, without Shift
    int mods;
    char aiming;  // the key the game gets while aiming; 0 when it is the typed character's
  };
  const Case cases[] = {
      {"Digit1", "&", kNone, '1'},
      {"Digit5", "(", kNone, '5'},
      {"Digit0", "\xC3\xA0", kNone, '0'},
      {"Digit5", "5", kShift, '5'},
      {"Comma", ";", kNone, ','},
      {"Period", ":", kNone, '.'},
      {"Numpad7", "7", kNone, '7'},
      {"Numpad4", "ArrowLeft", kNone, '4'},
      {"NumpadDecimal", ".", kNone, '.'},
      {"KeyM", ",", kNone, 0},
      {"KeyQ", "a", kNone, 0},
  };
  // Each keydown is translated twice: once plainly, as at a question, and once with the aiming
  // flag set.
  for (const Case& c : cases) {
    std::deque<Key> typed, aimed;
    TranslateDomKey(Event(c.code, c.typed, c.mods), typed);
    // While aiming, every key in the table goes to the game as exactly one key.
    EXPECT_EQ(TranslateDomKey(Event(c.code, c.typed, c.mods), aimed, true), kGame) << c.code;
    ASSERT_EQ(aimed.size(), 1u) << c.code;
    // A nonzero aiming value is the key by its place: Digit5 gives '5' whether it types "(" or
    // "5", and Numpad4 gives '4' even as "ArrowLeft". Otherwise aiming gives the same character as
    // typing.
    if (c.aiming) {
      EXPECT_EQ(aimed[0].character, c.aiming) << c.code;
    } else {
      ASSERT_EQ(typed.size(), 1u) << c.code;
      EXPECT_EQ(aimed[0].character, typed[0].character) << c.code;
    }
  }
  std::deque<Key> keys;
  // Ctrl still leaves a shortcut to the browser while aiming, and since it returns kBrowser the
  // deque stays empty for the next call.
  EXPECT_EQ(TranslateDomKey(Event("Digit5", "(", kCtrl), keys, true), kBrowser);
  // Ctrl+Alt with AltGraph is a typed character, so Digit0 gives '@' rather than the '0' of its
  // place.
  EXPECT_EQ(TranslateDomKey(Event("Digit0", "@", kCtrl | kAlt | kAltGraph), keys, true), kGame);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].character, '@');
}

}  // namespace
}  // namespace wren
