#include "course/boss_screen.h"

#include "course/course_grid.h"
#include "course/hole_file.h"

namespace wren {

void BossScreen(Game& g) {
  Console& c = g.console;
  c.SelectDisplay(DisplayKind::Text);
  c.PrintText("READY => ");
  c.NewLine();
  while (c.WaitKey() != "r") {
  }
  c.SelectDisplay(DisplayKind::Course);
  ReadHoleFile(g);
  ClearStatusLines(g);
  c.PrintText("HOLE #");
  c.PrintNumber(g.HoleReference);
  c.PrintText("    PAR ");
  c.PrintNumber(g.HeaderPar);
  c.NewLine();
  c.NewLine();
  c.PrintText(g.PlayerNames[static_cast<size_t>(g.PlayerIndex)]);
  c.PrintText("'S TURN");
  c.NewLine();
}

}  // namespace wren
