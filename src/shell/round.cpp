#include "shell/round.h"

#include "course/course_grid.h"
#include "course/hole_file.h"
#include "platform/numbers.h"
#include "play/shot_entry.h"
#include "scoring/hall_of_fame.h"
#include "scoring/score_card.h"

namespace wren {

void PlayRound(Game& g) {
  // A round of one hole has no place in the hall of fame, whose board ranks whole rounds.
  const bool one_hole = g.GivenHoles == 1;
  const int holes = one_hole ? 1 : kRoundHoles;
  for (g.HoleNumber = 1; g.HoleNumber <= holes; ++g.HoleNumber) {
    LoadHole(g);
    for (g.PlayerIndex = 1; g.PlayerIndex <= g.PlayerCount; ++g.PlayerIndex) PlayTurn(g);
    ClearCourseGrid(g);
    ShowScoreCard(g);
  }
  g.console.ClearScreen();
  if (!one_hole) UpdateHallOfFame(g);
}

void PlayTurn(Game& g) {
  Console& c = g.console;
  ClearStatusLines(g);
  c.PrintText("HOLE #");
  c.PrintNumber(g.HoleNumber);
  c.PrintText("    PAR ");
  c.PrintNumber(g.HeaderPar);
  c.PrintText("  REFERENCE #");
  c.PrintNumber(g.HoleReference);
  c.NewLine();
  PrintPlayersTurn(g);

  g.StrokeCount = 1;
  // One random number per turn: each player tees off from a cell of their own.
  g.BallX = static_cast<float>(Floor(c.Random() * g.TeeWidth)) + g.TeeLeft;
  g.BallY = g.TeeRow;
  g.TeeBallX = g.BallX;
  g.TeeBallY = g.BallY;
  g.DrawColour = 3;
  g.PutterDirection = 1;
  PlayStroke(g);
  while (g.HoleUnfinished != 0) {
    g.StrokeCount = g.StrokeCount + 1;
    g.PutterDirection = 1;
    PlayStroke(g);
  }
}

namespace {

// Asks until the answer is exactly one of the two; anything else asks again on the next row.
bool AskYesNo(Console& c, const char* question) {
  for (;;) {
    const std::string answer = c.AskLine(question, KeyWait::Answer("YN"));
    if (answer == "Y") return true;
    if (answer == "N") return false;
  }
}

}  // namespace

PlayAgainAnswer AskPlayAgain(Game& g) {
  Console& c = g.console;
  c.SelectDisplay(DisplayKind::Text);
  c.ClearScreen();
  c.NewLine();
  if (!AskYesNo(c, "Do You Want To Play Again? (Y/N) ")) return PlayAgainAnswer::End;
  for (int p = 1; p <= g.PlayerCount; ++p) g.ScoreToPar[static_cast<size_t>(p)] = 0;
  for (int h = 1; h <= kRoundHoles; ++h) {
    for (int p = 1; p <= kMaxPlayers; ++p) ScoreCell(g, p, h) = 0;
    g.HolePar[static_cast<size_t>(h)] = 0;
  }
  return AskYesNo(c, "Same Game(Y/N)? ") ? PlayAgainAnswer::SameGame : PlayAgainAnswer::NewGame;
}

}  // namespace wren
