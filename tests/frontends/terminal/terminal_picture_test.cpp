/*
 * Only built with the terminal frontend. PictureOf turns a Screen into a grid of TerminalCells,
 * each with text, ink and paper, addressed by row and column from 1. The course display becomes 40
 * × 25 characters, each showing two stacked 8 × 4 grid cells: an upper half block takes the upper
 * cell's colour as ink and the lower's as paper, and a space is used where both match. The text
 * display maps code page 437 bytes to Unicode. The title display keeps printed characters as text
 * and turns graphics into braille dots.
 */
#ifdef WREN_HAVE_TERMINAL
#include "frontends/terminal/terminal_picture.h"

#include <gtest/gtest.h>

#include <functional>

#include "shell/title_screen.h"

namespace wren {
namespace {

// A short name for the upper half block the course cells use.
constexpr const char* kHalf = kUpperHalf;

// Grid cell (x, y) is the 8 × 4 pixel block starting at (8x, 4y).
void PlotGridCell(Screen& s, int x, int y, uint8_t colour) {
  s.FilledBox(8 * x, 4 * y, 8 * x + 7, 4 * y + 3, colour);
}
// Puts the ball sprite at grid cell (x, y)'s top left pixel.
void PutBall(Screen& s, int x, int y) {
  s.PutSprite(8 * x, 4 * y, kBallSprite, SpriteAction::Pset);
}
// U+2800..U+28FF, the braille patterns.
bool IsBraille(const std::string& text) {
  // In UTF-8, U+2800..U+28FF is the three bytes E2, A0..A3 and one more, so the mask 0xFC accepts
  // exactly A0..A3 in the second byte.
  return text.size() == 3 && static_cast<uint8_t>(text[0]) == 0xE2 &&
         (static_cast<uint8_t>(text[1]) & 0xFC) == 0xA0;
}
// Puts the bytes one per column, rightwards from column, all on the given row.
void Print(Screen& s, int row, int column, std::string_view text) {
  for (char ch : text) s.PutChar(row, column++, static_cast<uint8_t>(ch));
}

// Draws a picture, then checks the one cell at row and column against cell.
struct CourseCase {
  const char* name;
  std::function<void(Screen&)> draw;
  int row, column;
  TerminalCell cell;
};

class CoursePicture : public testing::TestWithParam<CourseCase> {};

TEST_P(CoursePicture, ShowsTwoGridCellsPerCharacter) {
  const CourseCase& c = GetParam();
  Screen s(DisplayKind::Course);
  c.draw(s);
  // Grid cell (x, y) lands at row y / 2 + 1, column x + 1. For example, (5, 6) lands at row 4,
  // column 6, as its upper half.
  const TerminalPicture p = PictureOf(s);
  // The course is 320 pixels across at 8 per character and 200 down at 8 per character.
  ASSERT_EQ(p.columns, 40);
  ASSERT_EQ(p.rows, 25);
  const TerminalCell& got = p.At(c.row, c.column);
  EXPECT_EQ(got.text, c.cell.text);
  EXPECT_EQ(got.ink, c.cell.ink);
  EXPECT_EQ(got.paper, c.cell.paper);
}

// With nothing drawn, the cell is a space on the blue green. The expected shades show colour 1 as
// Green, 2 as Red and 3 as Yellow.
INSTANTIATE_TEST_SUITE_P(
    Cells, CoursePicture,
    testing::Values(CourseCase{"OpenGreen", [](Screen&) {}, 10, 10, {" ", Shade::Blue, Shade::Blue}},
                    // Grid row 6 is the upper half of text row 4, grid row 7 the lower half.
                    CourseCase{"WallInUpperHalf",
                               [](Screen& s) { PlotGridCell(s, 5, 6, 3); },
                               4,
                               6,
                               {kHalf, Shade::Yellow, Shade::Blue}},
                    CourseCase{"WallInLowerHalf",
                               [](Screen& s) { PlotGridCell(s, 5, 7, 3); },
                               4,
                               6,
                               {kHalf, Shade::Blue, Shade::Yellow}},
                    CourseCase{"WallInBothHalves",
                               [](Screen& s) { s.FilledBox(0, 0, 319, 7, 3); },
                               1,
                               40,
                               {" ", Shade::Yellow, Shade::Yellow}},
                    CourseCase{"CupOverMarker",
                               [](Screen& s) {
                                 // The cup, colour 1, is in the upper half of row 6, column 21,
                                 // and the colour 2 marker is in its lower half.
                                 PlotGridCell(s, 20, 10, 1);
                                 PlotGridCell(s, 20, 11, 2);
                               },
                               6,
                               21,
                               {kHalf, Shade::Green, Shade::Red}},
                    // The ball is yellow like the walls; beside a wall it must still stand out.
                    CourseCase{"BallBesideWall",
                               [](Screen& s) {
                                 // The wall fills the lower half of row 5, column 4, and the ball
                                 // sits in its upper half, so the ball's own shade keeps the two
                                 // apart.
                                 PlotGridCell(s, 3, 9, 3);
                                 PutBall(s, 3, 8);
                               },
                               5,
                               4,
                               {kHalf, Shade::Ball, Shade::Yellow}},
                    CourseCase{"BallInTheCup",
                               [](Screen& s) {
                                 // With the ball over the cup in the lower half of row 16, that
                                 // half shows the ball's shade rather than the cup's.
                                 PlotGridCell(s, 30, 31, 1);
                                 PutBall(s, 30, 31);
                               },
                               16,
                               31,
                               {kHalf, Shade::Blue, Shade::Ball}},
                    CourseCase{
                        "BallTakenOffLeavesTheGreen",
                        [](Screen& s) {
                          PutBall(s, 7, 7);
                          // A second sprite put with Pset at the ball's place, pixel 56, 28,
                          // leaves the cell plain green again.
                          s.PutSprite(56, 28, std::vector<int16_t>{16, 4, 0, 0, 0, 0}, SpriteAction::Pset);
                        },
                        4,
                        8,
                        {" ", Shade::Blue, Shade::Blue}},
                    CourseCase{"StatusLineIsText",
                               [](Screen& s) { Print(s, 21, 1, "HOLE # 1"); },
                               21,
                               8,
                               {"1", Shade::Yellow, Shade::Blue}},
                    CourseCase{"TextOnTheCourseIsText",
                               [](Screen& s) { Print(s, 5, 3, "A"); },
                               5,
                               3,
                               {"A", Shade::Yellow, Shade::Blue}}),
    [](const testing::TestParamInfo<CourseCase>& info) { return std::string(info.param.name); });

// The text display is 80 × 25 characters, and its box-drawing bytes become the Unicode box
// characters expected below.
TEST(TextPicture, ShowsCodePage437AsUnicode) {
  Screen s(DisplayKind::Text);
  Print(s, 1, 1, "\xC9\xCD\xBB");  // the score card's box corners
  // Row 25, column 80 is the last cell, and it is still within the picture.
  Print(s, 25, 80, "Z");
  const TerminalPicture p = PictureOf(s);
  ASSERT_EQ(p.columns, 80);
  ASSERT_EQ(p.rows, 25);
  EXPECT_EQ(p.At(1, 1).text, "\u2554");
  EXPECT_EQ(p.At(1, 2).text, "\u2550");
  EXPECT_EQ(p.At(1, 3).text, "\u2557");
  EXPECT_EQ(p.At(25, 80).text, "Z");
  // Printed text takes grey ink on black paper here.
  EXPECT_EQ(p.At(25, 80).ink, Shade::Grey);
  EXPECT_EQ(p.At(25, 80).paper, Shade::Black);
}

// Each title character covers 8 × 8 pixels, and each braille dot covers 4 pixels across and 2
// down. Dots 1, 2, 3 and 7 are the left column, top to bottom, and 4, 5, 6 and 8 the right.
TEST(TitlePicture, ShowsTextsAsCharactersAndGraphicsAsBraille) {
  Screen s(DisplayKind::Title);
  Print(s, 4, 27, "W R E N");
  // The line along y = 0 lights only the top dot row, dots 1 and 4, of each character on row 1.
  s.Line(0, 0, 639, 0, 1);  // the top of the frame: the upper left dot of every character
  s.Line(0, 0, 0, 199, 1);  // the left side: the dots of column 1's left half
  const TerminalPicture p = PictureOf(s);
  EXPECT_EQ(p.At(4, 27).text, "W");
  EXPECT_EQ(p.At(4, 29).text, "R");
  // Printed spaces between the letters stay spaces.
  EXPECT_EQ(p.At(4, 28).text, " ");
  EXPECT_EQ(p.At(1, 1).text, "\u284F");   // dots 1, 2, 3, 7 and 4
  EXPECT_EQ(p.At(1, 40).text, "\u2809");  // dots 1 and 4
  EXPECT_EQ(p.At(10, 1).text, "\u2847");  // dots 1, 2, 3 and 7
  // Column 2 lies beyond the left line's pixels 0..3, so it stays blank.
  EXPECT_EQ(p.At(10, 2).text, " ");
  EXPECT_EQ(p.At(1, 1).ink, Shade::White);
}

TEST(TitlePicture, BallOverATextShowsAsDotsThereAndTheTextReturnsAfterIt) {
  Screen s(DisplayKind::Title);
  Print(s, 4, 27, "W R E N");
  // Column 27 of row 4 is pixels 208..215 across, 24..31 down.
  s.PutSprite(206, 26, kBallSprite, SpriteAction::Xor);
  const TerminalPicture with_ball = PictureOf(s);
  // A character the ball touches shows as dots instead of its letter.
  EXPECT_TRUE(IsBraille(with_ball.At(4, 27).text)) << with_ball.At(4, 27).text;
  EXPECT_EQ(with_ball.At(4, 29).text, "R");
  // A second Xor removes the ball, and the character shows as text again.
  s.PutSprite(206, 26, kBallSprite, SpriteAction::Xor);
  EXPECT_EQ(PictureOf(s).At(4, 27).text, "W");
}

TEST(TitlePicture, BallOnTheFieldLightsItsDots) {
  Screen s(DisplayKind::Title);
  // The ball falls in character columns 13 to 15 of row 7.
  s.PutSprite(100, 50, kBallSprite, SpriteAction::Xor);  // pixels 100..115 across, 50..53 down
  const TerminalPicture p = PictureOf(s);
  // Row 7 covers pixels 48..55 down: the ball lights dot rows 1 and 2 (pixels 50..53).
  EXPECT_EQ(p.At(7, 13).text, "\u2830");  // pixels 96..103: only the right dots 5 and 6
  EXPECT_EQ(p.At(7, 14).text, "\u2836");  // pixels 104..111: dots 2, 3, 5 and 6
  EXPECT_EQ(p.At(7, 15).text, "\u2806");  // pixels 112..119: only the left dots 2 and 3
  // Row 6 covers pixels 40..47 down, above the ball, so it stays blank.
  EXPECT_EQ(p.At(6, 13).text, " ");
}

}  // namespace
}  // namespace wren
#endif
