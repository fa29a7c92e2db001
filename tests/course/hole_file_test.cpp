/*
 * Tests loading a hole file. LoadHole takes the file number from HoleOrder at position HoleNumber
 * and reads that file. ReadHoleFile reads a header of seven numbers, which are the reference, par,
 * cup column and row, and tee width, left column and row, and then draws H, V and D records as
 * walls in colour 3. The cases cover layouts that must give the same hole, faults that throw
 * GameFailure with a message naming the file and line, non-files found at the file's path, records
 * drawn before a fault, and odd files that are still accepted. After each load the console's file
 * must be closed.
 */
#include "course/hole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/harness.h"

namespace wren {
namespace {

using test::Harness;

// The example hole: its field walled in on rows 1 and 39 and columns 1 and 39, a wall across
// row 20 from column 1 to 28, and a stepped run of five cells.
const std::string kExample =
    "5,3,30,8,5,6,34\r\n"
    "H,1,39,1\r\n"
    "H,1,39,39\r\n"
    "V,2,38,1\r\n"
    "V,2,38,39\r\n"
    "H,28,1,20\r\n"
    "D,30,34,1,30,1\r\n";

// The example's header alone, used as the prefix for cases that fault in a record.
const std::string kHeader = "5,3,30,8,5,6,34\r\n";

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// A game on the course display about to load the hole at position `position`, file `number`.
struct HoleFileTest : ::testing::Test {
  // HoleOrder, indexed by position, holds the file number; for example, Prepare(23, 4) makes the
  // load read HOLE23.DAT.
  void Prepare(int number, int position = 1) {
    h.console.SelectDisplay(DisplayKind::Course);
    h.game.HoleOrder[static_cast<size_t>(position)] = static_cast<int16_t>(number);
    h.game.HoleNumber = static_cast<float>(position);
  }
  // Counts cells holding 3, the colour every record is drawn in.
  int Walls() const {
    int walls = 0;
    for (int16_t v : h.game.CourseGrid) walls += v == 3;
    return walls;
  }
  Harness h;
};

// --- Names and headers.

struct NameCase {
  int number, position;
  std::string name;
};

class HoleFileName : public HoleFileTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(HoleFileName, LoadsTheRoundsFileAndSetsParCupAndTee) {
  const NameCase& c = GetParam();
  Prepare(c.number, c.position);
  // Only the header: a hole without walls, the last number without a line end.
  h.dir.Write(c.name, "12, 4 ,21,9\r\n3,17,33");
  // DrawColour starts at 1, so the expected 3 shows that loading sets it.
  h.game.DrawColour = 1;
  LoadHole(h.game);
  const Game& g = h.game;
  EXPECT_EQ(g.HoleFileName, c.name);
  EXPECT_EQ(g.HoleReference, 12);
  EXPECT_EQ(g.HeaderPar, 4);
  EXPECT_EQ(g.HeaderCupX, 21);
  EXPECT_EQ(g.HeaderCupY, 9);
  EXPECT_EQ(g.TeeWidth, 3);
  EXPECT_EQ(g.TeeLeft, 17);
  EXPECT_EQ(g.TeeRow, 33);
  EXPECT_EQ(g.HolePar[static_cast<size_t>(c.position)], 4);
  EXPECT_EQ(g.CupX, 21);
  EXPECT_EQ(g.CupY, 9);
  EXPECT_EQ(g.CurrentPar, 4);
  EXPECT_EQ(g.DrawColour, 3);
  EXPECT_EQ(Walls(), 0);
  EXPECT_FALSE(h.console.file().IsOpen());
  // Neither the cup nor the tee is drawn by the loading.
  for (uint8_t p : h.console.screen().pixels()) ASSERT_EQ(p, 0);
}

// The name uses the number stored at the position, not the position itself: position 4 holding 23
// gives HOLE23.DAT.
INSTANTIATE_TEST_SUITE_P(Files, HoleFileName,
                         ::testing::Values(NameCase{1, 1, "HOLE1.DAT"}, NameCase{23, 4, "HOLE23.DAT"},
                                           NameCase{36, 18, "HOLE36.DAT"}));

TEST_F(HoleFileTest, TheExampleHoleWallsInItsField) {
  Prepare(7);
  h.dir.Write("HOLE7.DAT", kExample);
  LoadHole(h.game);
  // 39 + 39 cells on rows 1 and 39, 37 + 37 on columns 1 and 39, 27 more on row 20, 5 stepped.
  EXPECT_EQ(Walls(), 184);
  for (int x = 1; x <= 28; ++x) EXPECT_EQ(*GridCell(h.game, x, 20), 3) << x;
  // The row 20 wall ends at column 28; the record lists it backwards, from 28 to 1.
  EXPECT_EQ(*GridCell(h.game, 29, 20), 0);
  // D,30,34,1,30,1 steps its row before each cell, so the cells are (30, 31) to (34, 35), while
  // (30, 30) stays open.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(*GridCell(h.game, 30 + k, 31 + k), 3) << k;
  EXPECT_EQ(*GridCell(h.game, 30, 30), 0);
  // The last stepped cell, (34, 35), has its bottom-right pixel at (279, 143); pixel (280, 140) is
  // the corner of the empty cell (35, 35).
  EXPECT_EQ(h.console.screen().Pixel(8 * 34 + 7, 4 * 35 + 3), 3);
  EXPECT_EQ(h.console.screen().Pixel(8 * 35, 4 * 35), 0);
}

struct LayoutCase {
  std::string name;
  std::string bytes;
};

class HoleFileLayout : public HoleFileTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(HoleFileLayout, GivesTheSameHoleAsTheExample) {
  // The reference reads kExample through ReadHoleFile directly, and each layout must match its
  // grid and pixels exactly.
  Harness reference;
  reference.console.SelectDisplay(DisplayKind::Course);
  reference.dir.Write("HOLE7.DAT", kExample);
  reference.game.HoleFileName = "HOLE7.DAT";
  ReadHoleFile(reference.game);

  Prepare(7);
  h.dir.Write("HOLE7.DAT", GetParam().bytes);
  h.game.HoleFileName = "HOLE7.DAT";
  ReadHoleFile(h.game);
  EXPECT_EQ(h.game.CourseGrid, reference.game.CourseGrid);
  EXPECT_EQ(h.console.screen().pixels(), reference.console.screen().pixels());
  EXPECT_EQ(h.game.HoleReference, 5);
  EXPECT_EQ(h.game.TeeRow, 34);
}

// Items may be split by commas or by any line ends, with blanks around numbers, and a reversed H
// or V run draws the same cells as the forward one. Reading stops at the end mark, so the bytes
// after it are never parsed.
INSTANTIATE_TEST_SUITE_P(
    Layouts, HoleFileLayout,
    ::testing::Values(
        LayoutCase{"OneLine",
                   "5,3,30,8,5,6,34,H,1,39,1,H,1,39,39,V,2,38,1,V,2,38,39,H,28,1,20,D,30,34,1,30,1"},
        LayoutCase{
            "OneItemPerLine",
            "5\r\n3\r\n30\r\n8\r\n5\r\n6\r\n34\r\nH\r\n1\r\n39\r\n1\r\nH\r\n1\r\n39\r\n39\r\nV\r\n2\r\n38\r\n"
            "1\r\nV\r\n2\r\n38\r\n39\r\nH\r\n28\r\n1\r\n20\r\nD\r\n30\r\n34\r\n1\r\n30\r\n1\r\n"},
        LayoutCase{"LineFeedsOnlyAndBlanks",
                   "5, 3, 30, 8\n5,6,34\nH, 1, 39, 1\n H,1,39,39\nV,2,38,1,V,2,38,39\n  H,28, 1 "
                   ",20\nD,30,34,1,30,1"},
        LayoutCase{"ReversedRunsAndEndMark",
                   "5,3,30,8,5,6,34\r\nH,39,1,1\r\nH,1,39,39\r\nV,38,2,1\r\nV,2,38,39\r\nH,1,28,20\r\n"
                   "D,30,34,1,30,1\r\n\x1A\x1A\x1Agarbage after the mark"},
        // An editor's empty lines and blanks after the last record end the file as well.
        LayoutCase{"TrailingEmptyLinesAndBlanks",
                   "5,3,30,8,5,6,34\r\nH,1,39,1\r\nH,1,39,39\r\nV,2,38,1\r\nV,2,38,39\r\nH,28,1,20\r\n"
                   "D,30,34,1,30,1\r\n\r\n   \n\r\n  "}),
    [](const auto& info) { return info.param.name; });

// --- Files the game refuses.

struct BadCase {
  std::string name;
  std::string bytes;  // "" with `missing`: no file at all
  std::string message;
  // Only the "Missing" case sets this, so an empty bytes string otherwise writes an empty file.
  bool missing = false;
};

class BadHoleFile : public HoleFileTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadHoleFile, EndsTheGameWithAMessageNamingTheLineAndTheFault) {
  // Every fault must also leave the file closed.
  const BadCase& c = GetParam();
  Prepare(7);
  if (!c.missing) h.dir.Write("HOLE7.DAT", c.bytes);
  try {
    LoadHole(h.game);
    FAIL() << "the file was taken";
  } catch (const GameFailure& failure) {
    EXPECT_EQ(std::string(failure.what()), c.message);
  }
  EXPECT_FALSE(h.console.file().IsOpen());
}

// The grid accepts cells 0 to 39 in both directions; a message names the first cell outside it.
const std::string kInside = "is outside the 40 x 40 course";
// A record type must be exactly H, V or D: case and trailing blanks count.
const std::string kTypes = "(\"H\", \"V\" or \"D\")";
// The cup and every tee cell must lie on columns and rows 1 to 39, unlike walls, which may use row
// and column 0.
const std::string kField = "is not on the field, columns and rows 1 to 39";

INSTANTIATE_TEST_SUITE_P(
    Faults, BadHoleFile,
    ::testing::Values(
        BadCase{"Missing", "", "HOLE7.DAT: file not found", true},
        BadCase{"Empty", "", "HOLE7.DAT line 1: the file ends inside the header, after 0 of its 7 numbers"},
        BadCase{"EndsInTheHeader", "5,3,30,8,5,6\r\n",
                "HOLE7.DAT line 1: the file ends inside the header, after 6 of its 7 numbers"},
        BadCase{"EndsInTheHeaderOnItsThirdLine", "5\r\n3\r\n30\r\n",
                "HOLE7.DAT line 3: the file ends inside the header, after 3 of its 7 numbers"},
        BadCase{"EndsInARecord", kHeader + "H,1,39,1\r\nH,1,39\r\n",
                "HOLE7.DAT line 3: the file ends inside an \"H\" record, after 2 of its 3 numbers"},
        BadCase{"EndsAfterARecordsType", kHeader + "D\r\n",
                "HOLE7.DAT line 2: the file ends inside a \"D\" record, after 0 of its 5 numbers"},
        BadCase{"AnEmptyLineBetweenRecords", kHeader + "H,1,39,1\r\n\r\nV,2,38,1\r\n",
                "HOLE7.DAT line 3: an empty item where a record " + kTypes + " should start"},
        BadCase{"HeaderEndsInEmptyLines", "5,3,30,8,5\r\n\r\n\r\n",
                "HOLE7.DAT line 1: the file ends inside the header, after 5 of its 7 numbers"},
        BadCase{"UnknownType", kHeader + "X,1,2,3\r\n",
                "HOLE7.DAT line 2: \"X\" is not a record type " + kTypes},
        BadCase{"TypeWithATrailingBlank", kHeader + "H ,1,39,1\r\n",
                "HOLE7.DAT line 2: \"H \" is not a record type " + kTypes},
        BadCase{"LowerCaseType", kHeader + "V,2,38,1\r\nh,1,39,1\r\n",
                "HOLE7.DAT line 3: \"h\" is not a record type " + kTypes},
        BadCase{"EightHeaderNumbers", "5,3,30,8,5,6,34,9\r\n",
                "HOLE7.DAT line 1: \"9\" is not a record type " + kTypes},
        BadCase{"ColumnPastTheGrid", kHeader + "H,1,41,5\r\n", "HOLE7.DAT line 2: cell (41, 5) " + kInside},
        BadCase{"RowPastTheGrid", kHeader + "H,1,39,40\r\n", "HOLE7.DAT line 2: cell (1, 40) " + kInside},
        BadCase{"NegativeColumn", kHeader + "V,2,38,-1\r\n", "HOLE7.DAT line 2: cell (-1, 2) " + kInside},
        BadCase{"VerticalPastTheGrid", kHeader + "V,0,45,3\r\n", "HOLE7.DAT line 2: cell (3, 45) " + kInside},
        BadCase{"SteppedRunLeavesTheBottom", kHeader + "D,30,34,1,36,1\r\n",
                "HOLE7.DAT line 2: cell (33, 40) " + kInside},
        BadCase{"SteppedRunLeavesTheLeft", kHeader + "D,2,-3,-1,10,0\r\n",
                "HOLE7.DAT line 2: cell (-1, 10) " + kInside},
        BadCase{"SteppedRunStartsOffTheGrid", kHeader + "D,5,9,1,-1,0\r\n",
                "HOLE7.DAT line 2: cell (5, -1) " + kInside},
        // The message names the line on which the record starts.
        BadCase{"RecordOverSeveralLines", kHeader + "H\r\n1\r\n41\r\n5\r\n",
                "HOLE7.DAT line 2: cell (41, 5) " + kInside},
        BadCase{"StepOfZero", kHeader + "D,10,14,0,20,1\r\n",
                "HOLE7.DAT line 2: the \"D\" record's column step is 0, so its run would never end"},
        BadCase{"StepOfZeroAwayFromItsEnd", kHeader + "D,14,10,0,20,1\r\n",
                "HOLE7.DAT line 2: the \"D\" record's column step is 0, so its run would never end"},
        BadCase{"HalfInTheHeader", "5,3.5,30,8,5,6,34\r\n",
                "HOLE7.DAT line 1: \"3.5\" is not a whole number (HeaderPar in the header)"},
        BadCase{"HalfInARecord", kHeader + "H,1,39,2.5\r\n",
                "HOLE7.DAT line 2: \"2.5\" is not a whole number (AtY in an \"H\" record)"},
        BadCase{"SmallFractionInAStep", kHeader + "D,1,5,1,10,.001\r\n",
                "HOLE7.DAT line 2: \".001\" is not a whole number (StepY in a \"D\" record)"},
        BadCase{"WordForANumber", kHeader + "H,1,x,1\r\n",
                "HOLE7.DAT line 2: \"x\" is not a number (ToX in an \"H\" record)"},
        BadCase{"EmptyNumber", kHeader + "V,1,,1\r\n",
                "HOLE7.DAT line 2: \"\" is not a number (ToY in a \"V\" record)"},
        BadCase{"TrailingLetters", "5,3,30,8,5,6,34x\r\n",
                "HOLE7.DAT line 1: \"34x\" is not a number (TeeRow in the header)"},
        BadCase{"Hexadecimal", "&H5,3,30,8,5,6,34\r\n",
                "HOLE7.DAT line 1: \"&H5\" is not a number (HoleReference in the header)"},
        BadCase{"RecordShortOfANumber", kHeader + "H,1,39\r\nV,2,38,1\r\n",
                "HOLE7.DAT line 3: \"V\" is not a number (AtY in an \"H\" record)"},
        BadCase{"HugeNumber", "1E30,3,30,8,5,6,34\r\n",
                "HOLE7.DAT line 1: \"1E30\" is too large (HoleReference in the header); numbers run from "
                "-16777216 to 16777216"},
        BadCase{"ParBeyondTheScoreCard", "5,40000,30,8,5,6,34\r\n",
                "HOLE7.DAT line 1: the par 40000 is beyond what the score card holds (-32768 to 32767)"},
        BadCase{"ReferenceTooLongForTheStatusLine", "12345,3,30,8,5,6,34\r\n",
                "HOLE7.DAT line 1: the reference number 12345 and the par 3 make the status line longer than "
                "the course's 40 columns"},
        BadCase{"ParTooLongForTheStatusLine", "1234,10,30,8,5,6,34\r\n",
                "HOLE7.DAT line 1: the reference number 1234 and the par 10 make the status line longer than "
                "the course's 40 columns"},
        BadCase{"CupOnTheRightEdge", "5,3,40,8,5,6,34\r\n", "HOLE7.DAT line 1: the cup (40, 8) " + kField},
        BadCase{"CupOnRowZero", "5,3\r\n30,0,5,6,34\r\n", "HOLE7.DAT line 2: the cup (30, 0) " + kField},
        BadCase{"TeePastTheRightEdge", "5,3,30,8,5,36,34\r\n",
                "HOLE7.DAT line 1: the tee (columns 36 to 40 of row 34) " + kField},
        BadCase{"TeeOnRowZero", "5,3,30,8,5,6,0\r\n",
                "HOLE7.DAT line 1: the tee (columns 6 to 10 of row 0) " + kField},
        BadCase{"TeeRunningLeftOffTheField", "5,3,30,8,-2,1,34\r\n",
                "HOLE7.DAT line 1: the tee (columns -1 to 0 of row 34) " + kField},
        // The file's bytes are quoted visibly: no NUL cuts the message short, no escape sequence
        // reaches the terminal.
        BadCase{"NulInANumber", std::string("5,3,30,8,5,6,3") + '\0' + "4\r\n",
                "HOLE7.DAT line 1: \"3\\04\" is not a number (TeeRow in the header)"},
        BadCase{"EscapeSequenceForAType", kHeader + "\x1b[2J\x1b[31m,1,2,3\r\n",
                "HOLE7.DAT line 2: \"\\x1b[2J\\x1b[31m\" is not a record type " + kTypes},
        BadCase{"LongJunkIsCutBeforeItIsWrittenOut", kHeader + std::string(30, '\x07') + "\r\n",
                "HOLE7.DAT line 2: \"" + Repeat("\\x07", 20) + "...\" is not a record type " + kTypes}),
    [](const auto& info) { return info.param.name; });

// What stands at a hole file's name instead of a file ends the game with a message, at once.
struct HostileCase {
  std::string name;
  // Creates whatever should stand at the hole file's path before the load.
  std::function<void(const std::filesystem::path&)> plant;
  std::string message;
};

class HostileHoleFile : public HoleFileTest, public ::testing::WithParamInterface<HostileCase> {};

// A pipe or an endless device must be refused before any read, or the load would block or never
// end.
TEST_P(HostileHoleFile, EndsTheGameWithAMessageAndNeverWaits) {
  Prepare(7);
  GetParam().plant(h.dir.path() / "HOLE7.DAT");
  try {
    LoadHole(h.game);
    FAIL() << "the file was taken";
  } catch (const GameFailure& failure) {
    EXPECT_EQ(std::string(failure.what()), GetParam().message);
  }
  EXPECT_FALSE(h.console.file().IsOpen());
}

namespace fs = std::filesystem;

// mkfifo's 0644 is a mode that lets the owner read. The links point to an endless device, to no
// file at all, and to a process's own memory, whose read at the start fails with an input/output
// error.
INSTANTIATE_TEST_SUITE_P(
    Planted, HostileHoleFile,
    ::testing::Values(
        HostileCase{"NamedPipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
                    "HOLE7.DAT: is a named pipe, not a file"},
        HostileCase{"Directory", [](const fs::path& p) { fs::create_directory(p); },
                    "HOLE7.DAT: is a directory, not a file"},
        HostileCase{"LinkToAnEndlessDevice", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                    "HOLE7.DAT: is a device, not a file"},
        HostileCase{"DanglingLink",
                    [](const fs::path& p) { fs::create_symlink("/nonexistent/HOLE7.DAT", p); },
                    "HOLE7.DAT: file not found"},
        HostileCase{"ReadError", [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); },
                    "HOLE7.DAT: cannot be read: Input/output error"},
        HostileCase{"ThreeGigabytes",
                    [](const fs::path& p) {
                      // Writes the example and then extends the file to 3 << 30 = 3221225472
                      // bytes, well past the 1048576-byte limit.
                      std::ofstream(p) << kExample;
                      fs::resize_file(p, uintmax_t{3} << 30);
                    },
                    "HOLE7.DAT: is too large: 3221225472 bytes, and such a file holds at most 1048576"}),
    [](const auto& info) { return info.param.name; });

TEST_F(HoleFileTest, RecordsBeforeAFaultAreAlreadyDrawnAndNothingOfItIs) {
  Prepare(7);
  // The D record's fourth cell, (33, 40), is off the grid.
  h.dir.Write("HOLE7.DAT", kHeader + "H,1,39,1\r\nD,30,34,1,36,1\r\nH,1,39,2\r\n");
  EXPECT_THROW(LoadHole(h.game), GameFailure);
  // 39 is exactly the first H record, so none of the D record's cells on the grid were drawn and
  // the H record after it was never read.
  EXPECT_EQ(Walls(), 39);
  for (int x = 1; x <= 39; ++x) EXPECT_EQ(*GridCell(h.game, x, 1), 3) << x;
}

// --- Odd files that still make a playable hole.

class OddHoleFile : public HoleFileTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(OddHoleFile, IsTaken) {
  Prepare(7);
  h.dir.Write("HOLE7.DAT", GetParam().bytes);
  // Each of these must load without a GameFailure and keep the header's cup column 30.
  EXPECT_NO_THROW(LoadHole(h.game));
  EXPECT_EQ(h.game.CupX, 30);
  EXPECT_FALSE(h.console.file().IsOpen());
}

// Walls may sit on row and column 0, and a D run from column 50 toward 30 with a step of +1 draws
// no cell, so none is checked. Signs, points and exponents are accepted when the value is whole, a
// quoted type is read as its letter, and a negative par and reference load as they are.
INSTANTIATE_TEST_SUITE_P(Files, OddHoleFile,
                         ::testing::Values(
                             // Every player starts on TeeLeft.
                             LayoutCase{"TeeOfWidthZero", "5,3,30,8,0,39,34"},
                             // floor(random() x -3) + 5 puts the ball on columns 2 to 4.
                             LayoutCase{"TeeOfNegativeWidth", "5,3,30,8,-3,5,34"},
                             LayoutCase{"WallsOnRowAndColumnZero", kHeader + "H,0,39,0\r\nV,0,39,0\r\n"},
                             LayoutCase{"SteppedRunThatEntersNothingFromOffTheGrid",
                                        kHeader + "D,50,30,1,0,1\r\n"},
                             LayoutCase{"SignsPointsAndExponents", "+5,3.0,3E1,8.,5,6,34\r\nH,1,39,1"},
                             LayoutCase{"QuotedType", kHeader + "\"H\",1,39,1\r\n"},
                             LayoutCase{"NegativeParAndReference", "-5,-3,30,8,5,6,34\r\n"},
                             // "HOLE # 18     PAR  3   REFERENCE # 1234 " fills the row exactly.
                             LayoutCase{"StatusLineOfFortyColumns", "1234,3,30,8,5,6,34\r\n"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace wren
