#include "course/boss_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "course/course_grid.h"
#include "course/hole_file.h"
#include "support/harness.h"

namespace wren {
namespace {

using test::Harness;

// Reference 22, par 3, cup at (30, 8): the field walled in, a wall across row 20, a stepped run.
const std::string kHole22 =
    "22,3,30,8,5,6,34\r\n"
    "H,1,39,1\r\nH,1,39,39\r\nV,2,38,1\r\nV,2,38,39\r\nH,28,1,20\r\nD,30,34,1,30,1\r\n";

// Player 2 of three, aiming on position 4 of the round, played from HOLE22.DAT.
void PlayHole22(Harness& h) {
  Game& g = h.game;
  h.dir.Write("HOLE22.DAT", kHole22);
  h.console.SelectDisplay(DisplayKind::Course);
  g.HoleOrder[4] = 22;
  g.HoleNumber = 4;
  LoadHole(g);
  g.PlayerCount = 3;
  g.PlayerNames[1] = "ANN", g.PlayerNames[2] = "BOB", g.PlayerNames[3] = "CY";
  g.PlayerIndex = 2;
  g.StrokeCount = 3;
  g.PutterDirection = 5;
  g.BallX = 10, g.BallY = 25;
  // What the shot entry leaves in the grid while aiming: the cup, the marker, the ball's cell.
  g.PlotX = g.CupX, g.PlotY = g.CupY, g.DrawColour = 1;
  PlotCell(g);
  g.PlotX = 12, g.PlotY = 24, g.DrawColour = 2;
  PlotCell(g);
  *GridCell(g, 10, 25) = 3;
}

TEST(BossScreen, ShowsOnlyReadyAndIgnoresEveryKeyButLowerCaseR) {
  Harness h(
      "R\n x\x1b"
      "q");
  PlayHole22(h);
  // The file is gone: a rebuild would fail, so running out of keys proves no key ended the wait.
  std::filesystem::remove(h.dir.path() / "HOLE22.DAT");
  h.console.ClearScreen();
  EXPECT_TRUE(test::RunsOutOfKeys([&] { BossScreen(h.game); }));
  EXPECT_EQ(h.console.screen().kind(), DisplayKind::Text);
  EXPECT_EQ(h.Row(1), "READY =>");
  EXPECT_EQ(h.console.screen().Char(1, 9), ' ');
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(h.Row(row), "") << "row " << row;
  EXPECT_EQ(h.console.cursor_row(), 2);
  EXPECT_EQ(h.console.cursor_column(), 1);
}

TEST(BossScreen, RebuildsTheCourseAndItsStatusLinesFromTheFile) {
  Harness h("Rr");
  PlayHole22(h);
  Game& g = h.game;
  // A fresh load of the same file, for the walls the rebuild must show.
  Harness fresh;
  fresh.dir.Write("HOLE22.DAT", kHole22);
  fresh.console.SelectDisplay(DisplayKind::Course);
  fresh.game.HoleFileName = "HOLE22.DAT";
  ReadHoleFile(fresh.game);
  const auto grid_before = g.CourseGrid;
  // Values the boss screen must not set again.
  g.CupX = 31, g.CurrentPar = 4, g.HolePar[4] = 5;
  g.HoleReference = 0, g.HeaderPar = 0, g.DrawColour = 1;
  h.console.ClearScreen();

  BossScreen(g);

  const Screen& s = h.console.screen();
  EXPECT_EQ(s.kind(), DisplayKind::Course);
  // HOLE #, the reference number, five blanks, PAR, two blanks, the par: no position, no REFERENCE #.
  EXPECT_EQ(h.Row(21), "HOLE # 22     PAR  3");
  EXPECT_EQ(s.Char(21, 21), ' ');
  EXPECT_EQ(h.Row(22), "");
  EXPECT_EQ(h.Row(23), "BOB'S TURN");
  EXPECT_EQ(h.Row(24), "");
  EXPECT_EQ(h.console.cursor_row(), 24);
  EXPECT_EQ(h.console.cursor_column(), 1);
  // The grid was not cleared: the cup, marker and ball codes are still there among the walls.
  EXPECT_EQ(g.CourseGrid, grid_before);
  EXPECT_EQ(*GridCell(g, 30, 8), 1);
  EXPECT_EQ(*GridCell(g, 12, 24), 2);
  EXPECT_EQ(*GridCell(g, 10, 25), 3);
  // The screen shows the walls only (the shot entry draws the rest), above the status lines.
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 320; ++x)
      ASSERT_EQ(s.Pixel(x, y), fresh.console.screen().Pixel(x, y)) << x << ", " << y;
  }
  // The header was read again; the hole's par, cup and the play are untouched.
  EXPECT_EQ(g.HoleReference, 22);
  EXPECT_EQ(g.HeaderPar, 3);
  EXPECT_EQ(g.DrawColour, 3);
  EXPECT_EQ(g.CupX, 31);
  EXPECT_EQ(g.CurrentPar, 4);
  EXPECT_EQ(g.HolePar[4], 5);
  EXPECT_EQ(g.PlayerIndex, 2);
  EXPECT_EQ(g.StrokeCount, 3);
  EXPECT_EQ(g.PutterDirection, 5);
  EXPECT_EQ(g.BallX, 10);
  EXPECT_EQ(g.BallY, 25);
  EXPECT_FALSE(h.console.file().IsOpen());
}

TEST(BossScreen, AWallInTheFileCoversWhatPlayLeftInItsCell) {
  Harness h("r");
  PlayHole22(h);
  Game& g = h.game;
  *GridCell(g, 5, 20) = 0;  // as if the ball had left a wall cell
  BossScreen(g);
  EXPECT_EQ(*GridCell(g, 5, 20), 3);
}

TEST(BossScreen, AHoleFileGoneMeanwhileEndsTheGameWithItsName) {
  Harness h("r");
  PlayHole22(h);
  std::filesystem::remove(h.dir.path() / "HOLE22.DAT");
  try {
    BossScreen(h.game);
    FAIL() << "the rebuild went on without its file";
  } catch (const GameFailure& failure) {
    EXPECT_EQ(std::string(failure.what()), "HOLE22.DAT: file not found");
  }
}

}  // namespace
}  // namespace wren
