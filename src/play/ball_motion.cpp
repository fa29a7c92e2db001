#include "play/ball_motion.h"

#include <cmath>

#include "course/course_grid.h"
#include "platform/numbers.h"
#include "scoring/hole_out.h"

namespace wren {

namespace {

constexpr int kFirstLine = 1, kLastLine = kGridSize - 1;  // the playing field's columns and rows

float Sign(float v) {
  return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

bool OffTheGreen(float v) {
  return v < kFirstLine || v > kLastLine;
}

// Every grid index is rounded, halves away from zero. The motion's coordinates are whole numbers,
// or halves in the corner rule's look-ahead, and the course checker runs it millions of times: this
// is the console's rounding kept inline, with anything far beyond the grid left to the console.
int CellIndex(float v) {
  if (v > -1000 && v < 1000)
    return static_cast<int>(v < 0 ? static_cast<double>(v) - 0.5 : static_cast<double>(v) + 0.5);
  return Round(v);
}

// A cell outside the grid has no code and counts as open.
bool IsWall(Game& g, float x, float y) {
  const int16_t* cell = GridCell(g, CellIndex(x), CellIndex(y));
  return cell && *cell == kWall;
}

void SetCode(Game& g, float x, float y, int16_t code) {
  if (int16_t* cell = GridCell(g, CellIndex(x), CellIndex(y))) *cell = code;
}

// What one stroke's roll keeps to itself.
struct Roll {
  bool drawing;  // false on a blind console: no drawing calls at all
  MotionWatch* watch = nullptr;
  bool cup_plotted = false;     // the cup has been plotted once in this stroke
  int16_t* cup_cell = nullptr;  // the cell that plot wrote, if it lies in the grid
};

// The ball is drawn and erased by PSET, never XOR: whatever lay under it is simply replaced.
void TakeBallOff(Game& g, const Roll& roll) {
  SetCode(g, g.BallX, g.BallY, 0);
  if (roll.drawing)
    g.console.PutSprite(kCellWidth * g.BallX, kCellHeight * g.BallY, g.BlankSprite, SpriteAction::Pset);
}

void PutBallOn(Game& g, float x, float y, const Roll& roll) {
  SetCode(g, x, y, kWall);
  if (roll.drawing) g.console.PutSprite(kCellWidth * x, kCellHeight * y, g.BallSprite, SpriteAction::Pset);
}

void RedrawCup(Game& g, Roll& roll) {
  if (roll.drawing || !roll.cup_plotted) {
    g.PlotX = g.CupX;
    g.PlotY = g.CupY;
    g.DrawColour = 1;
    PlotCell(g);
    roll.cup_plotted = true;
    roll.cup_cell = GridCell(g, Round(g.PlotX), Round(g.PlotY));
    return;
  }
  // Blind, a plot of the same cell in the same colour only puts the cup's code back: nothing else
  // in the motion plots, so PlotX, PlotY and DrawColour already hold what it would set.
  if (roll.cup_cell) *roll.cup_cell = 1;
}

void BounceClick(Game& g) {
  if (g.SoundOn != 1) return;
  g.console.Tone(700, 0.2);
  g.console.Tone(300, 0.2);
}

// The ball goes back to this player's tee spot, undrawn; the stroke still counts.
void LeaveGreen(Game& g) {
  g.BallX = g.TeeBallX;
  g.BallY = g.TeeBallY;
  g.HoleUnfinished = 1;
}

// One component is 0, the other +-1. Looks at the cells beside and ahead of the ball on each side:
// a wall on one side only turns the ball away from it, anything else sends it straight back.
// Returns true when one of those cells lies off the green.
bool AxisRules(Game& g) {
  const float sx = g.MoveX, sy = g.MoveY, bx = g.BallX, by = g.BallY;
  const float lx = bx + sy, ly = by - sx;
  const float alx = bx + sx + sy, aly = by + sy - sx;
  const float rx = bx - sy, ry = by + sx;
  const float arx = bx + sx - sy, ary = by + sy + sx;
  if (OffTheGreen(lx) || OffTheGreen(ly) || OffTheGreen(alx) || OffTheGreen(aly) || OffTheGreen(rx) ||
      OffTheGreen(ry) || OffTheGreen(arx) || OffTheGreen(ary)) {
    return true;
  }
  const bool left = IsWall(g, lx, ly), ahead_left = IsWall(g, alx, aly);
  const bool right = IsWall(g, rx, ry), ahead_right = IsWall(g, arx, ary);
  if (left && !right && !ahead_left) {
    g.MoveX = -sy;
    g.MoveY = sx;
  } else if (right && !left && !ahead_right) {
    g.MoveX = sy;
    g.MoveY = -sx;
  } else {
    g.MoveX = -sx;
    g.MoveY = -sy;
  }
  return false;
}

// Both components nonzero. A wall on one side reflects that component; an inside corner sends the
// ball back with the sizes exchanged, and a corner that is walled behind too (a pocket) shifts the
// ball out of it.
void DiagonalRules(Game& g) {
  const float gx = Sign(g.MoveX), gy = Sign(g.MoveY);
  const bool x_wall = IsWall(g, g.BallX + gx, g.BallY);
  const bool y_wall = IsWall(g, g.BallX, g.BallY + gy);
  if (x_wall && !y_wall) {
    g.MoveX = -g.MoveX;
    return;
  }
  if (y_wall && !x_wall) {
    g.MoveY = -g.MoveY;
    return;
  }
  const float move_x = -gx * std::fabs(g.MoveY), move_y = -gy * std::fabs(g.MoveX);
  g.MoveX = move_x;
  g.MoveY = move_y;
  if (!IsWall(g, g.BallX + g.MoveX, g.BallY + g.MoveY)) return;
  g.MoveX = Sign(g.MoveX);
  g.MoveY = Sign(g.MoveY);
  // Each coordinate moves by the other component's sign: this is what carries the ball onto the
  // corner cell.
  g.BallX = g.BallX - g.MoveY;
  g.BallY = g.BallY - g.MoveX;
}

void Tell(const Roll& roll, MotionEvent event, const Game& g) {
  if (roll.watch) roll.watch->Seen(event, g);
}

// Returns true when the ball has left the green.
bool Bounce(Game& g) {
  BounceClick(g);
  g.ShotPower = PowerAfterBounce(g.ShotPower);
  if (g.MoveX != 0 && g.MoveY != 0) {
    DiagonalRules(g);
    return false;
  }
  return AxisRules(g);
}

void Holed(Game& g) {
  const int player = Round(g.PlayerIndex);
  if (player >= 0 && player <= kMaxPlayers) {
    float& score = g.ScoreToPar[static_cast<size_t>(player)];
    score = score - g.CurrentPar + g.StrokeCount;
  }
  g.HoleUnfinished = 0;
  HoleOut(g);
}

// A half component moves the ball at every second pass; the toggle runs at every pass that gets
// here. True when the ball moves along this component in this pass.
bool HalfStep(float move, float& toggle) {
  const float size = std::fabs(move);
  if (size == 1 || (size == 0.5f && toggle == 1)) {
    toggle = 0;
    return true;
  }
  toggle = 1;
  return false;
}

enum class Pass { Completed, Bounced, Over };

// Puts the ball on (x, y) and tests for the cup. Over when it dropped.
bool PutOnAndDropped(Game& g, float x, float y, const Roll& roll) {
  PutBallOn(g, x, y, roll);
  g.BallDropped = 0;
  if (g.BallX == g.CupX && g.BallY == g.CupY) {
    Tell(roll, MotionEvent::OnTheCup, g);
    CupReached(g);
  }
  if (g.BallDropped == 0) return false;
  Holed(g);
  return true;
}

Pass Bounced(Game& g, const Roll& roll) {
  const bool away = Bounce(g);
  Tell(roll, MotionEvent::Bounced, g);
  if (!away) return Pass::Bounced;
  LeaveGreen(g);
  return Pass::Over;
}

// One step attempt: the column half, then the row half.
Pass StepAttempt(Game& g, Roll& roll) {
  g.NextX = g.BallX;
  g.NextY = g.BallY;
  TakeBallOff(g, roll);
  RedrawCup(g, roll);
  if (HalfStep(g.MoveX, g.HalfStepX)) g.NextX = g.BallX + Sign(g.MoveX);
  g.BounceCount = g.BounceCount + 1;
  if (g.BounceCount > 4) {  // stuck: stays where it is, undrawn
    g.HoleUnfinished = 1;
    return Pass::Over;
  }
  if (OffTheGreen(g.NextX) || OffTheGreen(g.BallY)) {
    LeaveGreen(g);
    return Pass::Over;
  }
  if (IsWall(g, g.NextX, g.BallY)) return Bounced(g, roll);
  g.BallX = g.NextX;
  if (PutOnAndDropped(g, g.BallX, g.BallY, roll)) return Pass::Over;

  TakeBallOff(g, roll);
  if (HalfStep(g.MoveY, g.HalfStepY)) {
    g.NextY = g.BallY + Sign(g.MoveY);
    if (OffTheGreen(g.NextY)) {
      LeaveGreen(g);
      return Pass::Over;
    }
  }
  if (IsWall(g, g.BallX, g.NextY)) return Bounced(g, roll);
  g.BallY = g.NextY;
  if (PutOnAndDropped(g, g.BallX, g.BallY, roll)) return Pass::Over;
  return Pass::Completed;
}

}  // namespace

void MoveBall(Game& g) {
  MoveBall(g, nullptr);
}

void MoveBall(Game& g, MotionWatch* watch) {
  // The course checker runs this blind thousands of times per hole: no drawing calls at all then.
  Roll roll{!g.console.blind(), watch};
  for (;;) {
    const Pass pass = StepAttempt(g, roll);
    if (pass == Pass::Over) return;
    if (pass == Pass::Bounced) continue;  // no power test and no pause after a bounce
    g.BounceCount = 0;
    Tell(roll, MotionEvent::Stepped, g);
    g.ShotPower = g.ShotPower - 1;
    if (roll.drawing) g.console.Pause(200);
    if (g.ShotPower < 0) {
      g.HoleUnfinished = 1;
      return;
    }
  }
}

void BounceBall(Game& g) {
  if (Bounce(g)) LeaveGreen(g);
}

float PowerAfterBounce(float power) {
  power = power - 10;
  return power > -6 && power < 2 ? 2 : power;
}

void CupReached(Game& g) {
  if (g.ShotPower < kDroppingPower) {
    g.BallDropped = 1;
    return;
  }
  // A fast ball pops out: it loses some power and takes a random direction, unless the draw for
  // the column lands on the one value that drops it after all.
  g.ShotPower = g.ShotPower - static_cast<float>(Floor(g.console.Random() * (g.ShotPower - 1)));
  g.MoveX = static_cast<float>(Floor(g.console.Random() * 6)) * 0.5f - 1;
  if (g.MoveX > 1) {
    g.BallDropped = 1;
    return;
  }
  BounceClick(g);
  if (std::fabs(g.MoveX) > 0.51f) {
    g.MoveY = static_cast<float>(Floor(g.console.Random() * 5)) * 0.5f - 1;
  } else {
    g.MoveY = static_cast<float>(Floor(g.console.Random() * 2)) * 2 - 1;
  }
  g.BallDropped = 0;
}

}  // namespace wren
