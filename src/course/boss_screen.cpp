#include "course/boss_screen.h"

#include "course/course_grid.h"
#include "course/hole_file.h"

namespace wren {

void BossScreen(Game& g) {
  Console& c = g.console;
  c.SelectDisplay(DisplayKind::Text);
  c.PrintText("READY => ");
  c.NewLine();
  // Only the lower-case letter brings the game back; every other key is read and dropped.
  while (c.WaitKey(KeyWait::OneKey("r")) != "r") {
  }
  c.SelectDisplay(DisplayKind::Course);
  // The grid is not cleared first: the cup, marker and ball codes of play stay where no wall covers
  // them, and the shot entry puts those three back on the screen after the return.
  ReadHoleFile(g);
  ClearStatusLines(g);
  // Unlike the turn's own status line, this one shows the reference number and no position.
  c.PrintText("HOLE #");
  c.PrintNumber(g.HoleReference);
  c.PrintText("    PAR ");
  c.PrintNumber(g.HeaderPar);
  c.NewLine();
  PrintPlayersTurn(g);
}

}  // namespace wren
