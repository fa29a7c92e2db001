// The ball's motion over the grid: steps, bounces, the cup. Runs the same with or without a
// screen, so the course checker uses exactly the rules the players feel.
#pragma once

#include "state/game.h"

namespace wren {

void MoveBall(Game& g);
void BounceBall(Game& g);
void CupReached(Game& g);

// The power a bounce leaves the ball: 10 less, but a ball left with -5..1 keeps 2.
float PowerAfterBounce(float power);
// A ball on the cup's cell with less power than this drops; with more it pops out at random.
constexpr float kDroppingPower = 22;

// What the course checker is told of a stroke as it rolls. The ball's path does not depend on its
// power, only where it stops and whether it drops, so following one stroke of the greatest
// strength tells where every weaker one of the same aim ends.
enum class MotionEvent {
  Bounced,   // the bounce's power loss has been taken
  Stepped,   // a step completed; the step's power loss comes next
  OnTheCup,  // the ball stands on the cup's cell; the cup's rule comes next
};
class MotionWatch {
 public:
  virtual void Seen(MotionEvent event, const Game& g) = 0;

 protected:
  ~MotionWatch() = default;
};
// MoveBall, telling `watch` what happens.
void MoveBall(Game& g, MotionWatch* watch);

}  // namespace wren
