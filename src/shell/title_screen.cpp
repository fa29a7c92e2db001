/*
 * Draws the title screen and runs its attract animation until a key is pressed. StartUp selects
 * the title display, loads the ball image, then calls DrawTitleScreen and RunAttract in that
 * order, since the animation draws with that image over the frame. RunAttract moves the ball one
 * unit in x and y per frame, drawing it with XOR on and off so that what lies beneath comes back.
 * Before each move it asks TurnTitleBall whether a bound turns the ball, and StepOf turns the
 * heading into the step.
 */
#include "shell/title_screen.h"

#include "platform/numbers.h"

namespace wren {

void StartUp(Game& g) {
  Console& c = g.console;
  c.SelectDisplay(DisplayKind::Title);
  g.BallSprite = kBallSprite;
  c.ClearScreen();
  g.DrawColour = 3;
  DrawTitleScreen(g);
  RunAttract(g);
}

void DrawTitleScreen(Game& g) {
  Console& c = g.console;
  struct TitleText {
    int row, column;
    const char* text;
  };
  static constexpr TitleText kTexts[] = {
      {4, 27, "W R E N   M E M O R I A L"},          {6, 29, "18 HOLE MINIATURE GOLF"},     {8, 39, "3.0"},
      {20, 24, "AN ADVENTURE IN MINIATURE GOLFING"}, {23, 28, "PRESS ANY KEY TO BEGIN..."},
  };
  for (const auto& t : kTexts) {
    c.Locate(t.row);
    c.Tab(t.column);
    c.PrintText(t.text);
    c.NewLine();
  }

  struct Segment {
    int x1, y1, x2, y2;
  };
  // The field with its two side blocks reaching in between y = 85 and y = 113.
  static constexpr Segment kFrame[] = {
      {0, 0, 613, 0},    {0, 198, 613, 198},   {0, 0, 0, 85},       {0, 113, 0, 198},
      {613, 0, 613, 85}, {613, 113, 613, 198}, {153, 85, 153, 113}, {460, 85, 460, 113},
      {0, 85, 153, 85},  {0, 113, 153, 113},   {460, 85, 613, 85},  {460, 113, 613, 113},
  };
  for (const auto& s : kFrame) c.Line(s.x1, s.y1, s.x2, s.y2);

  // The flag: the ball in the cup, the pole and the flag itself.
  c.PutSprite(300, 108, g.BallSprite, SpriteAction::Xor);
  c.Line(300, 108, 300, 85);
  c.FilledBox(300, 85, 330, 90);
}

namespace {

struct Step {
  int dx, dy;
};

Step StepOf(TitleHeading h) {
  switch (h) {
    case TitleHeading::DownRight:
      return {1, 1};
    case TitleHeading::UpRight:
      return {1, -1};
    case TitleHeading::DownLeft:
      return {-1, 1};
    case TitleHeading::UpLeft:
      return {-1, -1};
  }
  return {0, 0};
}

// The bounds of the animation: the field, the two blocks' sides, tops and bottoms.
constexpr int kTop = 1, kBottom = 194, kLeft = 1, kRight = 600;
// These are ball positions, set in from the lines DrawTitleScreen draws (the blocks' sides at x =
// 153 and 460, their edges at y = 85 and 113).
constexpr int kLeftBlockSide = 154, kRightBlockSide = 445, kBlockTop = 82, kBlockBottom = 114;

}  // namespace

bool TurnTitleBall(TitleHeading& h, int x, int y) {
  // beside_blocks: the ball's row lies within the blocks' height, where their inner sides can turn
  // it. over_left and over_right: its column lies above or below a block, where that block's top
  // or bottom turns it.
  const bool beside_blocks = y >= kBlockTop && y <= kBlockBottom;
  const bool over_left = x <= kLeftBlockSide, over_right = x >= kRightBlockSide;
  switch (h) {
    case TitleHeading::DownRight:
      // The up-down bound is tested before the side, so in a corner only one turn happens per
      // call. Example: DownRight at (600, 194) becomes UpRight. Since the loop does not move after
      // a turn, the next call finds x = kRight and makes it UpLeft.
      if (y == kBottom || (over_left && y == kBlockTop) || (over_right && y == kBlockTop))
        return h = TitleHeading::UpRight, true;
      if ((beside_blocks && x == kRightBlockSide) || x == kRight) return h = TitleHeading::DownLeft, true;
      return false;
    case TitleHeading::UpRight:
      if (y == kTop || (over_right && y == kBlockBottom) || (over_left && y == kBlockBottom))
        return h = TitleHeading::DownRight, true;
      if ((beside_blocks && x == kRightBlockSide) || x == kRight) return h = TitleHeading::UpLeft, true;
      return false;
    case TitleHeading::DownLeft:
      if (y == kBottom || (over_left && y == kBlockTop) || (over_right && y == kBlockTop))
        return h = TitleHeading::UpLeft, true;
      if ((beside_blocks && x == kLeftBlockSide) || x == kLeft) return h = TitleHeading::DownRight, true;
      return false;
    case TitleHeading::UpLeft:
      if (y == kTop || (over_left && y == kBlockBottom) || (over_right && y == kBlockBottom))
        return h = TitleHeading::DownLeft, true;
      if ((beside_blocks && x == kLeftBlockSide) || x == kLeft) return h = TitleHeading::UpRight, true;
      return false;
  }
  return false;
}

void RunAttract(Game& g) {
  Console& c = g.console;
  c.Seed(0);
  // Seed 0 fixes the start from run to run. x is a multiple of 4 below 400 (when Random gives less
  // than 1), and y starts on the top bound.
  g.TitleBallX = 4 * static_cast<float>(Floor(100 * c.Random()));
  g.TitleBallY = 1;
  TitleHeading heading = TitleHeading::DownRight;
  for (;;) {
    // The key is polled before each frame, so the loop ends within one frame's pause of a press.
    if (!c.PollKey().empty()) return;
    c.PutSprite(g.TitleBallX, g.TitleBallY, g.BallSprite, SpriteAction::Xor);
    c.Pause(2);
    c.PutSprite(g.TitleBallX, g.TitleBallY, g.BallSprite, SpriteAction::Xor);
    // After a turn, the ball is drawn again at the same place before moving, so each turn costs
    // one extra frame.
    if (TurnTitleBall(heading, Round(g.TitleBallX), Round(g.TitleBallY))) continue;
    const Step step = StepOf(heading);
    g.TitleBallX += step.dx;
    g.TitleBallY += step.dy;
  }
}

}  // namespace wren
