// One stroke: aiming the putter marker around the ball, and the strike.
#pragma once

#include "play/ball_motion.h"
#include "state/game.h"

namespace wren {

struct PutterPlace {
  int column_offset, row_offset;  // of the marker from the ball
  float move_x, move_y;           // the ball's direction when struck from there
};

// Indexed by PutterDirection 1..16 (element 0 unused).
extern const PutterPlace PutterOffsetTable[17];

void PlayStroke(Game& g);
// Sets PutterX, PutterY, MoveX and MoveY from PutterDirection and the ball's cell.
void AimPutter(Game& g);
// The strike with the strength (1..10) held in ShotKey: sets ShotPower and clears the half steps
// and the bounce count, then rolls the ball (MoveBall, telling `watch`). The marker must already be
// off the course.
void StrikeBall(Game& g, MotionWatch* watch = nullptr);

}  // namespace wren
