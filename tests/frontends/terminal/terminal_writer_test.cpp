// The bytes a frame costs on the terminal, with a VT100-style terminal's sequences.
#ifdef WREN_HAVE_TERMINAL
#include "frontends/terminal/terminal_writer.h"

#include <gtest/gtest.h>

namespace wren {
namespace {

// The screen is 25 rows of 80 columns; Write passes these both as the picture's size and as the
// terminal's, so each picture fills the terminal exactly.
constexpr int kRows = 25, kColumns = 80;
// A space, ink 7 and paper 0, not bold: the same grey on black that the ShownCell test gets for
// Shade::Grey on Shade::Black with sixteen colours.
const ShownCell kBlank{" ", 7, 0, false};

struct Frame {
  // Row-major: the cell at row r, column c sits at r * kColumns + c.
  std::vector<ShownCell> cells = std::vector<ShownCell>(kRows * kColumns, kBlank);
  ShownCell& At(int row, int column) { return cells[static_cast<size_t>(row) * kColumns + column]; }
  void Put(int row, int column, std::string_view text) {
    // Each byte of text becomes its own one-byte cell, so a multi-byte character such as the
    // braille one is set through At instead.
    for (char c : text) At(row, column++).text = std::string(1, c);
  }
};

// Draws the whole frame from row 0, column 0 of a terminal of the same size; an empty cursor asks
// for it hidden, as the cursor test's last write shows.
std::string Write(TerminalWriter& writer, const Frame& frame,
                  std::optional<std::pair<int, int>> cursor = {}) {
  // The arguments are cells, picture rows and columns, the picture's top row and left column on
  // the terminal, the cursor, then terminal rows and columns; the centring test passes 0, 20
  // there.
  return writer.Frame(frame.cells, kRows, kColumns, 0, 0, cursor, kRows, kColumns);
}

// A writer that has already drawn `frame` and thrown the output away, so its next Write returns
// only what differs from `frame`.
TerminalWriter Ready(const Frame& frame) {
  TerminalWriter writer(TerminalCodes::Ansi());
  Write(writer, frame);
  return writer;
}

TEST(TerminalWriter, TheFirstFrameClearsAndWritesEverythingThenNothingUnchangedCostsAByte) {
  Frame frame;
  frame.Put(3, 10, "HELLO");
  TerminalWriter writer(TerminalCodes::Ansi());
  const std::string first = Write(writer, frame);
  // rfind from position 0 can only match at the start, so this checks that the output begins with
  // a reset, home, clear and the blank's colours.
  EXPECT_EQ(first.rfind("\x1b[m\x1b[H\x1b[2J\x1b[37;40m", 0), 0u);
  EXPECT_NE(first.find("HELLO"), std::string::npos);
  EXPECT_EQ(Write(writer, frame), "");
  EXPECT_EQ(Write(writer, frame), "");
}

// Only what changed: a move and the text, the colours as they were, and no cursor parked or
// colours reset at the end.
TEST(TerminalWriter, WritesOnlyTheChangedCellsWithTheFewestMoves) {
  struct Case {
    const char* name;
    std::function<void(Frame&)> change;
    std::string bytes;
  };
  // Sequences count from 1: row 5, column 10 is ESC[6;11H. A one-cell gap costs one byte to
  // rewrite against five for ESC[13G, but the gap to column 30 is jumped with ESC[31G.
  const Case cases[] = {
      {"one cell", [](Frame& f) { f.Put(5, 10, "X"); }, "\x1b[6;11HX"},
      {"neighbours in one run", [](Frame& f) { f.Put(5, 10, "XYZ"); }, "\x1b[6;11HXYZ"},
      {"a gap of one cell written over", [](Frame& f) { f.Put(5, 10, "X Z"); }, "\x1b[6;11HX Z"},
      {"a long gap jumped", [](Frame& f) { f.Put(5, 10, "X"), f.Put(5, 30, "Z"); }, "\x1b[6;11HX\x1b[31GZ"},
      {"two rows", [](Frame& f) { f.Put(5, 10, "X"), f.Put(6, 10, "Z"); }, "\x1b[6;11HX\x1b[7;11HZ"},
      {"a colour", [](Frame& f) { f.At(5, 10).ink = 15; }, "\x1b[6;11H\x1b[97m "},
      {"two colours in one sequence",
       [](Frame& f) {
         f.At(5, 10) = {"X", 11, 12, false};
       },
       "\x1b[6;11H\x1b[93;104mX"},
      {"colours carried to the next cell",
       [](Frame& f) {
         f.At(5, 10) = {"X", 11, 12, false}, f.At(5, 11) = {"Y", 11, 12, false};
       },
       "\x1b[6;11H\x1b[93;104mXY"},
      {"braille", [](Frame& f) { f.At(0, 0).text = "\u28ff"; }, "\x1b[1;1H\u28ff"},
  };
  // Each case starts from a writer that already shows a blank screen, so only the case's own
  // change is written.
  for (const Case& c : cases) {
    const Frame before;
    TerminalWriter writer = Ready(before);
    Frame after;
    c.change(after);
    EXPECT_EQ(Write(writer, after), c.bytes) << c.name;
    // Once written, the same frame costs nothing, so each change is written exactly once.
    EXPECT_EQ(Write(writer, after), "") << c.name;
  }
}

TEST(TerminalWriter, TheColoursOfTheLastCellWrittenAreKeptForTheNextFrame) {
  Frame frame;
  TerminalWriter writer = Ready(frame);
  frame.At(5, 10) = {"X", 11, 12, false};
  Write(writer, frame);
  frame.At(9, 3) = {"Y", 11, 12, false};
  // X left the terminal in ink 11 on paper 12, and Y uses the same pair, so only the move to row
  // 9, column 3 (ESC[10;4H) is written.
  EXPECT_EQ(Write(writer, frame), "\x1b[10;4HY");
}

TEST(TerminalWriter, BoldAndTheTerminalsOwnColoursAreUndoneByStartingAfresh) {
  Frame frame;
  TerminalWriter writer = Ready(frame);
  frame.At(2, 2) = {"B", 7, 0, true};
  // Bold is added on its own (ESC[1m) because ink and paper are still 7 and 0.
  EXPECT_EQ(Write(writer, frame), "\x1b[3;3H\x1b[1mB");
  frame.At(2, 3) = {"n", 7, 0, false};
  // Dropping bold needs a full reset (0) followed by both colours again; the cursor already stands
  // after B, so there is no move.
  EXPECT_EQ(Write(writer, frame), "\x1b[0;37;40mn");
  frame.At(2, 4) = {"m", -1, -1, false};
  // An ink and paper of -1 stand for the terminal's own colours, which a bare reset gives.
  EXPECT_EQ(Write(writer, frame), "\x1b[mm");
}

TEST(TerminalWriter, TheCursorIsShownWhereAskedAndHiddenAgainWhenNot) {
  Frame frame;
  TerminalWriter writer = Ready(frame);
  const std::pair<int, int> question{14, 24};
  EXPECT_EQ(Write(writer, frame, question), "\x1b[15;25H\x1b[?25h");
  EXPECT_EQ(Write(writer, frame, question), "");
  // A letter typed: written where the cursor stands, which moves on by itself.
  frame.Put(14, 24, "N");
  // The cursor stood on the cell that changed, so N is written with no move, and writing it leaves
  // the cursor on column 25 where it was asked to stand.
  EXPECT_EQ(Write(writer, frame, std::make_pair(14, 25)), "N");
  // Something else changed: back to the cursor afterwards.
  frame.Put(0, 0, "A");
  // A change away from the cursor needs a move there and a move back to the asked position
  // afterwards.
  EXPECT_EQ(Write(writer, frame, std::make_pair(14, 25)), "\x1b[1;1HA\x1b[15;26H");
  EXPECT_EQ(Write(writer, frame), "\x1b[?25l");
}

TEST(TerminalWriter, AfterTheLastColumnTheNextMoveIsMadeFromNowhere) {
  Frame frame;
  TerminalWriter writer = Ready(frame);
  frame.Put(3, 79, "X");
  frame.Put(4, 0, "Y");
  // After X fills the last column the cursor's position is taken as unknown, so Y gets a full
  // row-and-column move instead of a shorter one.
  EXPECT_EQ(Write(writer, frame), "\x1b[4;80HX\x1b[5;1HY");
}

TEST(TerminalWriter, ABottomRightCellThatWouldScrollTheScreenIsLeftAlone) {
  TerminalCodes codes = TerminalCodes::Ansi();
  codes.last_cell_safe = false;
  TerminalWriter writer(codes);
  Frame frame;
  Write(writer, frame);
  frame.Put(24, 78, "XY");
  // With last_cell_safe off, only X at column 78 is written and Y in the bottom-right cell is left
  // unwritten. The column-only move shows the writer counts the cursor as already on the bottom
  // row after the first frame.
  EXPECT_EQ(Write(writer, frame), "\x1b[79GX");
}

TEST(TerminalWriter, ASmallerPictureIsCentredAndAForgottenScreenIsDrawnAfresh) {
  const std::vector<ShownCell> course(40 * 25, ShownCell{" ", 14, 12, false});
  TerminalWriter writer(TerminalCodes::Ansi());
  // A 40-wide picture at column 20 of an 80-wide terminal leaves 20 columns on each side.
  const std::string first = writer.Frame(course, 25, 40, 0, 20, {}, 25, 80);
  // From the top left, where clearing leaves the cursor, to the picture's first column, and on.
  EXPECT_EQ(first.rfind("\x1b[m\x1b[H\x1b[2J\x1b[21G", 0), 0u);
  EXPECT_NE(first.find("\x1b[2;21H"), std::string::npos);
  EXPECT_EQ(writer.Frame(course, 25, 40, 0, 20, {}, 25, 80), "");
  writer.Forget();
  // After Forget, the writer redraws as if from nothing, so it repeats the first frame's bytes
  // exactly.
  EXPECT_EQ(writer.Frame(course, 25, 40, 0, 20, {}, 25, 80), first);
}

TEST(ShownCell, ColoursAsTheTerminalHasThem) {
  const TerminalCell ball{kUpperHalf, Shade::Ball, Shade::Blue};
  EXPECT_EQ(ShownCellOf(ball, TerminalColours::Sixteen), (ShownCell{kUpperHalf, 15, 12, false}));
  // With eight colours, the ball's bright ink becomes 7 with bold set and blue becomes 4.
  EXPECT_EQ(ShownCellOf(ball, TerminalColours::Eight), (ShownCell{kUpperHalf, 7, 4, true}));
  const TerminalCell text{"A", Shade::Grey, Shade::Black};
  EXPECT_EQ(ShownCellOf(text, TerminalColours::Sixteen), (ShownCell{"A", 7, 0, false}));
  EXPECT_EQ(ShownCellOf(text, TerminalColours::None), (ShownCell{"A", -1, -1, false}));
  // Without colours the course shows its cells as characters, the more important half first.
  EXPECT_EQ(ShownCellOf(ball, TerminalColours::None).text, "o");
  EXPECT_EQ(ShownCellOf({kUpperHalf, Shade::Yellow, Shade::Red}, TerminalColours::None).text, "+");
  EXPECT_EQ(ShownCellOf({" ", Shade::Blue, Shade::Blue}, TerminalColours::None).text, " ");
  EXPECT_EQ(ShownCellOf({" ", Shade::Yellow, Shade::Yellow}, TerminalColours::None).text, "\u2588");
}

// The clear colours in the terminal's own: a bright cyan cup, a dark red marker; without bright
// colours the cup is cyan and the marker red; without colours nothing changes.
TEST(ShownCell, TheClearColoursAreTheTerminalsCyanAndRed) {
  const TerminalCell cup_and_marker{kUpperHalf, Shade::Green, Shade::Red};
  EXPECT_EQ(ShownCellOf(cup_and_marker, TerminalColours::Sixteen), (ShownCell{kUpperHalf, 10, 9, false}));
  // kClearPalette changes only the green and red of this cell, from 10 and 9 to 14 and 1.
  EXPECT_EQ(ShownCellOf(cup_and_marker, TerminalColours::Sixteen, kClearPalette),
            (ShownCell{kUpperHalf, 14, 1, false}));
  EXPECT_EQ(ShownCellOf(cup_and_marker, TerminalColours::Eight, kClearPalette),
            (ShownCell{kUpperHalf, 6, 1, false}));
  EXPECT_EQ(ShownCellOf(cup_and_marker, TerminalColours::None, kClearPalette),
            ShownCellOf(cup_and_marker, TerminalColours::None));
  const TerminalCell green_and_wall{kUpperHalf, Shade::Blue, Shade::Yellow};
  // Shades other than green and red come out the same with or without kClearPalette.
  EXPECT_EQ(ShownCellOf(green_and_wall, TerminalColours::Sixteen, kClearPalette),
            ShownCellOf(green_and_wall, TerminalColours::Sixteen));
}

}  // namespace
}  // namespace wren
#endif
