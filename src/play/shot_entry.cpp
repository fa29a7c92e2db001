#include "play/shot_entry.h"

#include "course/boss_screen.h"
#include "course/course_grid.h"
#include "platform/failure.h"
#include "platform/numbers.h"
#include "play/ball_motion.h"

namespace wren {

// The ring of cells two cells around the ball, counter-clockwise on the screen from the cell below
// it. The ball rolls straight away from the marker: its direction is minus half the offset.
const PutterPlace PutterOffsetTable[17] = {
    {0, 0, 0, 0},                                                         // unused
    {0, 2, 0, -1}, {1, 2, -0.5f, -1}, {2, 2, -1, -1}, {2, 1, -1, -0.5f},  // below .. lower right
    {2, 0, -1, 0}, {2, -1, -1, 0.5f}, {2, -2, -1, 1}, {1, -2, -0.5f, 1},  // right .. upper right
    {0, -2, 0, 1}, {-1, -2, 0.5f, 1}, {-2, -2, 1, 1}, {-2, -1, 1, 0.5f},  // above .. upper left
    {-2, 0, 1, 0}, {-2, 1, 1, -0.5f}, {-2, 2, 1, -1}, {-1, 2, 0.5f, -1},  // left .. lower left
};

namespace {

void Plot(Game& g, float x, float y, float colour) {
  g.PlotX = x;
  g.PlotY = y;
  g.DrawColour = colour;
  PlotCell(g);
}

void DrawScene(Game& g) {
  Plot(g, g.CupX, g.CupY, 1);
  if (int16_t* cell = GridCell(g, Round(g.BallX), Round(g.BallY))) *cell = 3;
  g.console.PutSprite(kCellWidth * g.BallX, kCellHeight * g.BallY, g.BallSprite, SpriteAction::Pset);
  // A marker beyond the grid's edge is drawn clipped but has no cell: nothing lies under it.
  const int16_t* under = GridCell(g, Round(g.PutterX), Round(g.PutterY));
  g.UnderPutter = under ? *under : 0;
  Plot(g, g.PutterX, g.PutterY, 2);
}

void TakeMarkerAway(Game& g) {
  Plot(g, g.PutterX, g.PutterY, g.UnderPutter);
}

// The strength of a striking key (1..10), or 0 when the key does not strike.
int Strength(const std::string& key) {
  const double value = ValueOfText(key);
  return value >= 1 && value <= 10 && value == static_cast<int>(value) ? static_cast<int>(value) : 0;
}

}  // namespace

void AimPutter(Game& g) {
  const PutterPlace& place = PutterOffsetTable[Round(g.PutterDirection)];
  g.PutterX = g.BallX + static_cast<float>(place.column_offset);
  g.PutterY = g.BallY + static_cast<float>(place.row_offset);
  g.MoveX = place.move_x;
  g.MoveY = place.move_y;
}

void StrikeBall(Game& g, MotionWatch* watch) {
  g.ShotPower = 13.0f * static_cast<float>(Strength(g.ShotKey));
  g.HalfStepX = 0;
  g.HalfStepY = 0;
  g.BounceCount = 0;
  MoveBall(g, watch);
}

void PlayStroke(Game& g) {
  Console& c = g.console;
  for (;;) {
    AimPutter(g);
    DrawScene(g);

    for (;;) {
      // Keys typed while the ball rolled or the course was redrawn must not strike or turn it.
      c.DiscardTypedAheadKeys();
      g.ShotKey = c.WaitKey(KeyWait::Aim());
      if (g.ShotKey == "0") g.ShotKey = "10";
      if (g.ShotKey == "q") {
        c.SelectDisplay(DisplayKind::Text);
        c.ClearScreen();
        throw GameExit{0};
      }
      if (g.ShotKey == " ") {
        c.ClearScreen();
        BossScreen(g);
        break;
      }
      if (Strength(g.ShotKey) != 0) {
        TakeMarkerAway(g);
        StrikeBall(g);
        return;
      }
      if (g.ShotKey[0] == '.') {
        g.PutterDirection = g.PutterDirection + 1;
        if (g.PutterDirection == 17) g.PutterDirection = 1;
        break;
      }
      if (g.ShotKey[0] == ',') {
        g.PutterDirection = g.PutterDirection - 1;
        if (g.PutterDirection == 0) g.PutterDirection = 16;
        break;
      }
      // Every other key, "%" among them, is ignored.
    }
    TakeMarkerAway(g);
  }
}

}  // namespace wren
