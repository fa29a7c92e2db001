// Where text lands: the wrap rule, the cursor waiting beyond the last column, tab, scrolling.
#include <gtest/gtest.h>

#include "support/harness.h"

namespace wren {
namespace {

using test::Harness;

// PrintNumber writes a sign or blank, the digits and one trailing blank. The six pieces take
// 6+3+8+3+13+4 = 37 columns, so the cursor waits at 38, while the row as read ends at "12".
TEST(ConsoleText, NumbersPrintWithTheirBlanks) {
  Harness h;
  Console& c = h.console;
  c.SelectDisplay(DisplayKind::Course);
  c.Locate(21, 1);
  c.PrintText("HOLE #");
  c.PrintNumber(5);
  c.PrintText("    PAR ");
  c.PrintNumber(3);
  c.PrintText("  REFERENCE #");
  c.PrintNumber(12);
  EXPECT_EQ(h.Row(21), "HOLE # 5     PAR  3   REFERENCE # 12");
  EXPECT_EQ(c.cursor_column(), 38);
}

// A text that does not fit is moved whole rather than split, so row 5 stays empty.
TEST(ConsoleText, ATextThatDoesNotFitStartsOnTheNextRow) {
  Harness h;
  Console& c = h.console;
  c.SelectDisplay(DisplayKind::Course);  // 40 columns
  c.Locate(5, 35);
  c.PrintText("ABCDEFG");  // 7 characters, 6 columns left
  EXPECT_EQ(h.Row(5), "");
  EXPECT_EQ(h.Row(6), "ABCDEFG");
}

// A number with its blanks moves whole, like a text; the row as read shows no trailing blank.
TEST(ConsoleText, ANumberAtTheRightEdgeStartsOnTheNextRow) {
  Harness h;
  Console& c = h.console;
  c.SelectDisplay(DisplayKind::Course);
  c.Locate(5, 38);
  c.PrintNumber(123);  // " 123 " needs five columns, three are left
  EXPECT_EQ(h.Row(6), " 123");
}

// A text longer than a whole row gains nothing by moving, so it is split: 40 characters fill row 3
// and the 41st starts row 4.
TEST(ConsoleText, ALongTextFromColumnOneWrapsCharacterByCharacter) {
  Harness h;
  Console& c = h.console;
  c.SelectDisplay(DisplayKind::Course);
  c.Locate(3, 1);
  c.PrintText(std::string(41, 'N'));
  EXPECT_EQ(h.Row(3), std::string(40, 'N'));
  EXPECT_EQ(h.Row(4), "N");
}

// A name of 34..40 characters leaves "'S TURN" at the start of the next row; 33 still fits.
TEST(ConsoleText, TheTurnLineSpillsOnlyWhenTheNameIsLongerThan33) {
  // For 33, the name and the 7 characters of "'S TURN" make exactly 40. For 34, six columns are
  // left, and at 40 the cursor already waits beyond the last column, so the suffix moves to row
  // 24.
  for (int length : {33, 34, 40}) {
    Harness h;
    Console& c = h.console;
    c.SelectDisplay(DisplayKind::Course);
    c.Locate(23, 1);
    c.PrintText(std::string(length, 'A'));
    c.PrintText("'S TURN");
    c.NewLine();
    if (length == 33) {
      EXPECT_EQ(h.Row(23), std::string(33, 'A') + "'S TURN");
      EXPECT_EQ(c.cursor_row(), 24);
    } else {
      EXPECT_EQ(h.Row(24), "'S TURN") << length;
    }
  }
}

// After 40 characters the cursor waits beyond column 40 instead of moving down, so the NewLine
// moves it just once.
TEST(ConsoleText, AFullRowAndANewLineAdvanceOneRowNotTwo) {
  Harness h;
  Console& c = h.console;
  c.SelectDisplay(DisplayKind::Course);
  c.Locate(24, 1);
  c.PrintText(std::string(40, 'X'));
  c.NewLine();
  EXPECT_EQ(c.cursor_row(), 25);
  EXPECT_EQ(h.Row(24), std::string(40, 'X'));
}

// From column 1, Tab(30) writes 29 blanks; after "INSTRUCTIONS" the cursor is at column 42.
TEST(ConsoleText, TabMovesRightOrToTheNextRow) {
  Harness h;
  Console& c = h.console;
  c.SelectDisplay(DisplayKind::Text);
  c.Locate(1, 1);
  c.Tab(30);
  c.PrintText("INSTRUCTIONS");
  EXPECT_EQ(h.Row(1), std::string(29, ' ') + "INSTRUCTIONS");
  c.Tab(10);  // the cursor is beyond column 10: new line first
  c.PrintText("X");
  EXPECT_EQ(h.Row(2), std::string(9, ' ') + "X");
}

// The scroll moves the pixels up 8 with the text, so the box now covers rows 0..7, and pixel
// (3,11) below it is blank.
TEST(ConsoleText, ANewLineOnTheBottomRowScrollsGraphicsToo) {
  Harness h;
  Console& c = h.console;
  c.SelectDisplay(DisplayKind::Course);
  c.FilledBox(0, 8, 7, 15, 2);  // row 2 of text, in colour 2
  c.Locate(25, 1);
  c.PrintText("BOTTOM");
  c.NewLine();
  EXPECT_EQ(c.cursor_row(), 25);
  EXPECT_EQ(h.Row(24), "BOTTOM");
  EXPECT_EQ(h.Row(25), "");
  EXPECT_EQ(c.screen().Pixel(3, 3), 2);   // moved up by one text row
  EXPECT_EQ(c.screen().Pixel(3, 11), 0);  // and its old place cleared
}

// The blank paints its whole 8x8 cell in colour 0, while pixel (8,0), in the next cell, keeps
// colour 1.
TEST(ConsoleText, TextOnAGraphicsDisplayOverwritesItsCellsPixels) {
  Harness h;
  Console& c = h.console;
  c.SelectDisplay(DisplayKind::Course);
  c.FilledBox(0, 0, 319, 199, 1);
  c.Locate(1, 1);
  c.PrintText(" ");
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(c.screen().Pixel(x, y), 0);
  }
  EXPECT_EQ(c.screen().Pixel(8, 0), 1);
}

// Selecting the display already shown still clears it and homes the cursor.
TEST(ConsoleText, SelectingADisplayClearsItAndHomesTheCursor) {
  Harness h;
  Console& c = h.console;
  c.SelectDisplay(DisplayKind::Text);
  c.Locate(10, 10);
  c.PrintText("gone");
  c.SelectDisplay(DisplayKind::Text);
  EXPECT_EQ(h.Row(10), "");
  EXPECT_EQ(c.cursor_row(), 1);
  EXPECT_EQ(c.cursor_column(), 1);
}

}  // namespace
}  // namespace wren
