#include "course/hole_file.h"

#include "course/course_grid.h"
#include "platform/numbers.h"

namespace wren {

void LoadHole(Game& g) {
  const int number = g.HoleOrder[static_cast<size_t>(Round(g.HoleNumber))];
  g.HoleFileName = "HOLE" + NumberText(number).substr(1) + ".DAT";
  ReadHoleFile(g);
  g.HolePar[static_cast<size_t>(Round(g.HoleNumber))] = static_cast<int16_t>(Round(g.HeaderPar));
  g.CupX = g.HeaderCupX;
  g.CupY = g.HeaderCupY;
  g.CurrentPar = g.HeaderPar;
}

void ReadHoleFile(Game& g) {
  Console& c = g.console;
  c.Open(g.HoleFileName, FileMode::Input);
  float* header[] = {&g.HoleReference, &g.HeaderPar, &g.HeaderCupX, &g.HeaderCupY,
                     &g.TeeWidth,      &g.TeeLeft,   &g.TeeRow};
  for (float* field : header) *field = static_cast<float>(c.ReadNumber());
  g.DrawColour = 3;
  while (!c.EndOfFile()) {
    g.RecordType = c.ReadText();
    if (g.RecordType == "H") {
      g.FromX = c.ReadNumber(), g.ToX = c.ReadNumber(), g.AtY = c.ReadNumber();
      DrawHorizontalRun(g);
    } else if (g.RecordType == "V") {
      g.FromY = c.ReadNumber(), g.ToY = c.ReadNumber(), g.AtX = c.ReadNumber();
      DrawVerticalRun(g);
    } else if (g.RecordType == "D") {
      g.FromX = c.ReadNumber(), g.ToX = c.ReadNumber(), g.StepX = c.ReadNumber();
      g.StartY = c.ReadNumber(), g.StepY = c.ReadNumber();
      DrawDiagonalRun(g);
    }
  }
  c.Close();
}

}  // namespace wren
