// The pad player's on-screen keyboard: its caps for each question, and where the pad's moves take
// its selection, wrapping round at every edge.
#include "frontends/pad/onscreen_keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_wait.h"

namespace wren {
namespace {

// The caps row by row, a character as itself, Backspace as '<' and Enter as '>'.
std::vector<std::string> Caps(const OnScreenKeyboard& keyboard) {
  std::vector<std::string> rows;
  for (const auto& row : keyboard.rows()) {
    std::string text;
    for (const KeyCap& cap : row) {
      // The kind is checked before the character, so Backspace and Enter show as their marks
      // whatever character value they carry.
      text += cap.kind == KeyCap::Kind::Backspace ? '<'
              : cap.kind == KeyCap::Kind::Enter   ? '>'
                                                  : static_cast<char>(cap.character);
    }
    rows.push_back(text);
  }
  return rows;
}

// In these cases a row holds up to ten caps: "ABCDEFGH" plus Backspace and Enter makes ten and
// fits one row, while "ABCDEFGHI" would make eleven, so Backspace and Enter move to a row of their
// own. An empty accepts string gets the full set.
TEST(OnScreenKeyboard, EachQuestionGetsTheCharactersItTakesThenBackspaceAndEnter) {
  struct Case {
    std::string accepts;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"YN", {"YN<>"}},
      {"12C", {"12C<>"}},
      {std::string(kDigits), {"1234567890", "<>"}},
      {"", {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ '-.", "1234567890", "<>"}},
      {"ABCDEFGH", {"ABCDEFGH<>"}},
      {"ABCDEFGHI", {"ABCDEFGHI", "<>"}},
  };
  // The accepts string is printed in quotes so a failure on the empty one still shows which case
  // it was.
  for (const Case& c : cases) EXPECT_EQ(Caps(OnScreenKeyboard(c.accepts)), c.rows) << '"' << c.accepts << '"';
}

// Moves from the first cap, and where the selection ends up: its row and column.
TEST(OnScreenKeyboard, MovesWrapRoundAndKeepTheirColumnUpAndDown) {
  using D = PadDirection;
  struct Case {
    const char* name;
    std::string accepts;
    std::vector<D> moves;
    int row, column;
    char typed;  // the character the selected cap types ('<' Backspace, '>' Enter)
  };
  // The short-row cases trace the kept column: Left reaches column 9, and four Downs land on row
  // 4, which has two caps, so the selection stops at column 1 ('>'). Going back up from there
  // restores column 9 on row 3 ('0'), but a sideways move on the short row resets the remembered
  // column to where it lands.
  const Case cases[] = {
      {"nothing", "", {}, 0, 0, 'A'},
      {"right", "", {D::Right, D::Right}, 0, 2, 'C'},
      {"left off the start wraps to the row's end", "", {D::Left}, 0, 9, 'J'},
      {"right off the end wraps to the start", "", {D::Left, D::Right}, 0, 0, 'A'},
      {"down", "", {D::Down, D::Down}, 2, 0, 'U'},
      {"up off the top wraps to the bottom row", "", {D::Up}, 4, 0, '<'},
      {"down off the bottom wraps to the top", "", {D::Up, D::Down}, 0, 0, 'A'},
      {"to the short row, its last cap", "", {D::Left, D::Down, D::Down, D::Down, D::Down}, 4, 1, '>'},
      {"back from the short row, the column moved to", "", {D::Left, D::Up, D::Up}, 3, 9, '0'},
      {"a move across on the short row sets the column", "", {D::Up, D::Left, D::Left, D::Up}, 3, 0, '1'},
      {"the blank",
       "",
       {D::Down, D::Down, D::Right, D::Right, D::Right, D::Right, D::Right, D::Right},
       2,
       6,
       ' '},
      {"one row: up and down stay", "YN", {D::Up, D::Right, D::Down}, 0, 1, 'N'},
      {"one row: left wraps to Enter", "YN", {D::Left}, 0, 3, '>'},
      {"one row: Backspace", "12C", {D::Right, D::Right, D::Right}, 0, 3, '<'},
      {"digits: Enter below the 2", std::string(kDigits), {D::Right, D::Down}, 1, 1, '>'},
  };
  // Each case builds a fresh keyboard, so every move list starts from row 0, column 0.
  for (const Case& c : cases) {
    OnScreenKeyboard keyboard(c.accepts);
    for (const D move : c.moves) keyboard.Move(move);
    EXPECT_EQ(keyboard.row(), c.row) << c.name;
    EXPECT_EQ(keyboard.column(), c.column) << c.name;
    const Key key = keyboard.Type();
    // The same marks as Caps, so the expected column can name Backspace and Enter as '<' and '>'.
    const char typed = key.character == kBackspace ? '<'
                       : key.character == kEnter   ? '>'
                                                   : static_cast<char>(key.character);
    EXPECT_EQ(typed, c.typed) << c.name;
  }
}

}  // namespace
}  // namespace wren
