/*
 * Finishes a hole: draws the ball at the cup, plays falling tones if sound is on, clears the
 * status lines, and records the strokes for the current player and hole. It then announces a hole
 * in one with a tune, or the stroke count, and pauses after it.
 */
#include "scoring/hole_out.h"

#include <algorithm>

#include "course/course_grid.h"
#include "platform/numbers.h"

namespace wren {

namespace {

constexpr long kHoldSteps = 2000;
constexpr int kLargestScore = 32767;  // a ScoreTable element is 16 bits

}  // namespace

void HoleOut(Game& g) {
  Console& c = g.console;
  c.PutSprite(Round(g.BallX * 8), Round(g.BallY * 4), g.BallSprite, SpriteAction::Pset);
  if (g.SoundOn == 1) {
    // Falls from 1000 to 510 in steps of 35, fifteen tones, then ends on one more at 1000.
    for (int frequency = 1000; frequency >= 510; frequency -= 35) c.Tone(frequency, 0.2);
    c.Tone(1000, 0.2);
  }
  ClearStatusLines(g);
  const int player = Round(g.PlayerIndex), hole = Round(g.HoleNumber);
  // Indices outside the table record nothing, but the announcement still follows.
  if (player >= 0 && player <= kMaxPlayers && hole >= 0 && hole <= kRoundHoles) {
    // A marathon hole keeps the largest score the table can hold rather than wrapping round.
    ScoreCell(g, player, hole) = static_cast<int16_t>(std::min(Round(g.StrokeCount), kLargestScore));
  }
  if (g.StrokeCount == 1) {
    c.NewLine();
    c.PrintText("A HOLE IN ONE!!!");
    c.NewLine();
    c.Pause(kHoldSteps);
    if (g.SoundOn == 1) {
      c.PlayTune("O2 L8 CCDDFD L4 GGAFG");
      c.Pause(kHoldSteps);
    }
    return;
  }
  c.PrintText("THAT TOOK YOU");
  c.PrintNumber(g.StrokeCount);
  c.PrintText("STROKES");
  c.NewLine();
  c.NewLine();
  c.NewLine();
  c.Pause(kHoldSteps);
}

}  // namespace wren
