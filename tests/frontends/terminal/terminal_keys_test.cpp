/*
 * Only built with the terminal frontend. These tests check two conversions: curses input, given as
 * a function-key flag plus a code, becomes the PC keyboard's keys, and curses mouse reports become
 * pointer events in course pixels. The mouse conversion keeps the held button in a variable the
 * caller owns between calls. Later reports rely on that state, so the order of the calls in the
 * mouse test matters.
 */
#ifdef WREN_HAVE_TERMINAL
#include "frontends/terminal/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace wren {
namespace {

// function_key says that code is a curses KEY_ constant rather than a character; key is nullopt
// where no key may come out.
struct KeyCase {
  const char* name;
  bool function_key;
  uint32_t code;
  std::optional<Key> key;
};

class TerminalKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(TerminalKeys, BecomeThePcKeyboardsKeys) {
  const KeyCase& c = GetParam();
  // Each input is converted on its own, with no state between calls.
  const std::optional<Key> got = KeyOfTerminalInput(c.function_key, c.code);
  // Whether a key came out must match before its character and scan code are compared.
  ASSERT_EQ(got.has_value(), c.key.has_value());
  if (!got) return;
  EXPECT_EQ(got->character, c.key->character);
  EXPECT_EQ(got->scan, c.key->scan);
}

// Enter (13) comes from carriage return, line feed and the keypad's Enter. Backspace (8) comes
// from DEL (127), Ctrl-H and curses' backspace. A non-ASCII character becomes its code page 437
// byte, so U+00E9 becomes 0x82, and one that code page lacks gives no key. Cursor, function and
// Delete keys become special keys with scan codes, and a mouse report is no key.
INSTANTIATE_TEST_SUITE_P(Keys, TerminalKeys,
                         testing::Values(KeyCase{"ReturnIsEnter", false, '\r', Key::Char(13)},
                                         KeyCase{"LineFeedIsEnter", false, '\n', Key::Char(13)},
                                         KeyCase{"KeypadEnter", true, KEY_ENTER, Key::Char(13)},
                                         KeyCase{"DeleteCharacterIsBackspace", false, 127, Key::Char(8)},
                                         KeyCase{"CtrlHIsBackspace", false, 8, Key::Char(8)},
                                         KeyCase{"CursesBackspace", true, KEY_BACKSPACE, Key::Char(8)},
                                         KeyCase{"Letter", false, 'q', Key::Char('q')},
                                         KeyCase{"Comma", false, ',', Key::Char(',')},
                                         KeyCase{"Escape", false, 27, Key::Char(27)},
                                         KeyCase{"AccentedLetterInCodePage437", false, 0xE9, Key::Char(0x82)},
                                         KeyCase{"CharacterCodePage437Lacks", false, 0x2603, std::nullopt},
                                         KeyCase{"CursorUp", true, KEY_UP, Key::Special(0x48)},
                                         KeyCase{"CursorRight", true, KEY_RIGHT, Key::Special(0x4D)},
                                         KeyCase{"F1", true, KEY_F(1), Key::Special(0x3B)},
                                         KeyCase{"F10", true, KEY_F(10), Key::Special(0x44)},
                                         KeyCase{"F12", true, KEY_F(12), Key::Special(0x86)},
                                         KeyCase{"Delete", true, KEY_DC, Key::Special(0x53)},
                                         KeyCase{"MouseIsNoKey", true, KEY_MOUSE, std::nullopt}),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                           // Each case is named by its name field.
                           return std::string(info.param.name);
                         });

// The arguments are the report's mask, the character column and row, the course's origin column
// and row, and the held button, which this call sets.
TEST(TerminalMouse, ReportsBecomePointerEventsOnTheUpperCellOfTheirCharacter) {
  std::optional<PointerEvent::Button> held;
  // The 40-column course drawn from column 20, row 0 of an 80 x 25 terminal.
  const auto press = PointerOfTerminalMouse(BUTTON1_PRESSED | BUTTON_SHIFT, 25, 3, 20, 0, held);
  // Column 25 less the origin 20 is character 5, and 5 × 8 gives pixel x 40..47.
  ASSERT_TRUE(press.has_value());
  EXPECT_EQ(press->kind, PointerEvent::Kind::Press);
  EXPECT_EQ(press->button, PointerEvent::Button::Left);
  EXPECT_TRUE(press->shift);
  // Character (5, 3) shows cells (5, 6) and (5, 7): the pixel lies in the upper one.
  EXPECT_EQ(press->x / 8, 5);
  // Character row 3 covers grid cells 6 and 7, four pixels each, and the press lands in cell 6 (y
  // 24..27).
  EXPECT_EQ(press->y / 4, 6);
  // A position report while a button is held is a drag of that button. Column 30 is character 10.
  const auto drag = PointerOfTerminalMouse(REPORT_MOUSE_POSITION, 30, 3, 20, 0, held);
  ASSERT_TRUE(drag.has_value());
  EXPECT_EQ(drag->kind, PointerEvent::Kind::Drag);
  EXPECT_EQ(drag->button, PointerEvent::Button::Left);
  EXPECT_EQ(drag->x / 8, 10);
  // The release clears held, which is why the next position report comes back as a plain move.
  const auto release = PointerOfTerminalMouse(BUTTON1_RELEASED, 30, 4, 20, 0, held);
  ASSERT_TRUE(release.has_value());
  EXPECT_EQ(release->kind, PointerEvent::Kind::Release);
  // A move with no button held is a move; other buttons are nothing.
  const auto move = PointerOfTerminalMouse(REPORT_MOUSE_POSITION, 31, 4, 20, 0, held);
  ASSERT_TRUE(move.has_value());
  EXPECT_EQ(move->kind, PointerEvent::Kind::Move);
  EXPECT_EQ(move->x / 8, 11);
  // The middle button gives no event at all.
  EXPECT_FALSE(PointerOfTerminalMouse(BUTTON2_PRESSED, 31, 4, 20, 0, held).has_value());
  // The right button gives Right, and without BUTTON_SHIFT the shift flag stays off.
  const auto right = PointerOfTerminalMouse(BUTTON3_PRESSED, 31, 4, 20, 0, held);
  ASSERT_TRUE(right.has_value());
  EXPECT_EQ(right->button, PointerEvent::Button::Right);
  EXPECT_FALSE(right->shift);
}

}  // namespace
}  // namespace wren
#endif
