#include "play/ball_motion.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "play/ball_motion_fixture.h"

namespace wren {
namespace {

using Offset = std::pair<int, int>;

class BallMotion : public test::GreenFixture {};

// ---------------------------------------------------------------------------------------------
// Steps on open green

TEST_F(BallMotion, StrengthOneCompletesFourteenStepsWithAPauseOfTwoHundredEach) {
  Strike(20, 30, 0, -1, 13);
  EXPECT_EQ(CompletedSteps(), 14);
  EXPECT_DOUBLE_EQ(h.frontend.now(), 14 * 200.0);
  EXPECT_EQ(g.BallX, 20);
  EXPECT_EQ(g.BallY, 16);
  EXPECT_EQ(g.ShotPower, -1);
  EXPECT_EQ(g.HoleUnfinished, 1);
  // At rest the ball is drawn and its cell blocked; the cell it left is open and blank.
  EXPECT_EQ(Cell(20, 16), 3);
  EXPECT_TRUE(BallShownAt(20, 16));
  EXPECT_EQ(Cell(20, 30), 0);
  EXPECT_TRUE(BlankAt(20, 30));
}

TEST_F(BallMotion, HalfColumnMovesAtEverySecondStep) {
  Strike(20, 30, -0.5f, -1, 13);
  EXPECT_EQ(CompletedSteps(), 14);
  EXPECT_EQ(g.BallX, 13);
  EXPECT_EQ(g.BallY, 16);
}

// No field is long enough for 131 steps in a line: between two walls the ball spends its 130 power
// on 101 steps and three bounces of 10 each.
TEST_F(BallMotion, StrengthTenRunsOneStepPerPowerBetweenBounces) {
  WallRow(1);
  WallRow(39);
  g.SoundOn = 1;
  Strike(20, 20, 0, -1, 130);
  EXPECT_EQ(CompletedSteps(), 18 + 36 + 36 + 11);
  EXPECT_EQ(Tones(700), 3);
  EXPECT_EQ(Tones(300), 3);
  EXPECT_EQ(g.BallX, 20);
  EXPECT_EQ(g.BallY, 13);
  EXPECT_EQ(g.ShotPower, -1);
}

// ---------------------------------------------------------------------------------------------
// Bounces: power

struct PowerBand {
  float before, after;
};

class BouncePower : public test::GreenFixture, public ::testing::WithParamInterface<PowerBand> {};

TEST_P(BouncePower, LosesTenOrIsLeftWithTwo) {
  Place(20, 20, 0, -1, GetParam().before);
  BounceBall(g);
  EXPECT_EQ(g.ShotPower, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Bands, BouncePower,
                         ::testing::Values(PowerBand{25, 15}, PowerBand{12, 2}, PowerBand{11, 2},
                                           PowerBand{5, 2}, PowerBand{4, -6}, PowerBand{0, -10},
                                           PowerBand{-6, -16}));

struct BounceRun {
  float strike_power;
  long steps;  // completed, the one before the bounce included
  float end_row;
};

class BounceThenRest : public test::GreenFixture, public ::testing::WithParamInterface<BounceRun> {};

// One step up to the wall, a bounce, and back down with what power is left.
TEST_P(BounceThenRest, CompletesTheStepsItsPowerAllows) {
  WallRow(1);
  Strike(20, 3, 0, -1, GetParam().strike_power);
  EXPECT_EQ(CompletedSteps(), GetParam().steps);
  EXPECT_EQ(g.BallY, GetParam().end_row);
  EXPECT_EQ(g.MoveY, 1);
  EXPECT_EQ(g.HoleUnfinished, 1);
}

INSTANTIATE_TEST_SUITE_P(Bands, BounceThenRest,
                         ::testing::Values(BounceRun{30, 21, 22},  // 19 left: 20 steps back
                                           BounceRun{13, 4, 5},    // 12 and up: 2 left
                                           BounceRun{12, 4, 5},    // 11: left with 2, three steps
                                           BounceRun{6, 4, 5},     // 5: left with 2
                                           BounceRun{5, 2, 3},     // 4: ends at -6, one step
                                           BounceRun{1, 2, 3}));   // 0: ends at -10, one step

TEST_F(BallMotion, BounceClicksOnlyWithSoundOn) {
  Place(20, 20, 0, -1, 50);
  g.SoundOn = 1;
  BounceBall(g);
  EXPECT_EQ(h.sounds, (std::vector<std::string>{"tone 700 0.2", "tone 300 0.2"}));
  g.SoundOn = 0;
  BounceBall(g);
  EXPECT_EQ(h.sounds.size(), 2u);
}

// ---------------------------------------------------------------------------------------------
// Bounces: a ball on an axis

struct AxisDirection {
  float sx, sy;
  Offset left, ahead_left, right, ahead_right;
  float turn_right_x, turn_right_y;  // rule 1: a wall on the left only
  float turn_left_x, turn_left_y;    // rule 2: a wall on the right only
};

const AxisDirection kAxisDirections[] = {
    {0, -1, {-1, 0}, {-1, -1}, {1, 0}, {1, -1}, 1, 0, -1, 0},  // up
    {0, 1, {1, 0}, {1, 1}, {-1, 0}, {-1, 1}, -1, 0, 1, 0},     // down
    {-1, 0, {0, 1}, {-1, 1}, {0, -1}, {-1, -1}, 0, -1, 0, 1},  // left
    {1, 0, {0, -1}, {1, -1}, {0, 1}, {1, 1}, 0, 1, 0, -1},     // right
};

enum class AxisOutcome { TurnRight, TurnLeft, StraightBack };

struct AxisCase {
  bool left, ahead_left, right, ahead_right;  // which of the four cells are walls
  AxisOutcome outcome;
};

const AxisCase kAxisCases[] = {
    {true, false, false, false, AxisOutcome::TurnRight},
    {true, false, false, true, AxisOutcome::TurnRight},  // what lies ahead on the right does not matter
    {false, false, true, false, AxisOutcome::TurnLeft},
    {false, true, true, false, AxisOutcome::TurnLeft},
    {false, false, false, false, AxisOutcome::StraightBack},
    {true, true, false, false, AxisOutcome::StraightBack},  // walled ahead on the left too
    {false, false, true, true, AxisOutcome::StraightBack},
    {true, false, true, false, AxisOutcome::StraightBack},  // walls on both sides
};

class AxisRules : public test::GreenFixture,
                  public ::testing::WithParamInterface<std::tuple<AxisDirection, AxisCase>> {};

TEST_P(AxisRules, TurnAwayFromAOneSidedWallElseGoBack) {
  const auto& [d, c] = GetParam();
  Place(20, 20, d.sx, d.sy, 50);
  // The wall the ball ran into.
  Wall(20 + static_cast<int>(d.sx), 20 + static_cast<int>(d.sy));
  if (c.left) Wall(20 + d.left.first, 20 + d.left.second);
  if (c.ahead_left) Wall(20 + d.ahead_left.first, 20 + d.ahead_left.second);
  if (c.right) Wall(20 + d.right.first, 20 + d.right.second);
  if (c.ahead_right) Wall(20 + d.ahead_right.first, 20 + d.ahead_right.second);
  BounceBall(g);
  switch (c.outcome) {
    case AxisOutcome::TurnRight:
      EXPECT_EQ(g.MoveX, d.turn_right_x);
      EXPECT_EQ(g.MoveY, d.turn_right_y);
      break;
    case AxisOutcome::TurnLeft:
      EXPECT_EQ(g.MoveX, d.turn_left_x);
      EXPECT_EQ(g.MoveY, d.turn_left_y);
      break;
    case AxisOutcome::StraightBack:
      EXPECT_EQ(g.MoveX, -d.sx);
      EXPECT_EQ(g.MoveY, -d.sy);
      break;
  }
  EXPECT_EQ(g.BallX, 20);
  EXPECT_EQ(g.BallY, 20);
}

INSTANTIATE_TEST_SUITE_P(Table, AxisRules,
                         ::testing::Combine(::testing::ValuesIn(kAxisDirections),
                                            ::testing::ValuesIn(kAxisCases)));

// A diagonal wall from upper left to lower right, met from below: walls above and to the right.
TEST_F(BallMotion, DiagonalWallMetOnAnAxisSendsTheBallOffSideways) {
  for (int i = 15; i <= 22; ++i) Wall(i, i);
  Strike(20, 25, 0, -1, 13);
  // Up to row 21, then into (20, 20) with (21, 21) walled on its right: left, with 2 power.
  EXPECT_EQ(CompletedSteps(), 4 + 3);
  EXPECT_EQ(g.MoveX, -1);
  EXPECT_EQ(g.MoveY, 0);
  EXPECT_EQ(g.BallX, 17);
  EXPECT_EQ(g.BallY, 21);
}

TEST_F(BallMotion, RollingAlongColumnOneIntoAWallGoesBackToTheTee) {
  Wall(1, 15);
  Strike(1, 20, 0, -1, 50);
  EXPECT_EQ(CompletedSteps(), 4);
  EXPECT_EQ(g.BallX, g.TeeBallX);
  EXPECT_EQ(g.BallY, g.TeeBallY);
  EXPECT_EQ(g.HoleUnfinished, 1);
  // Nowhere drawn: not where it stopped, not at the tee.
  EXPECT_EQ(Cell(1, 16), 0);
  EXPECT_TRUE(BlankAt(1, 16));
  EXPECT_EQ(Cell(5, 36), 0);
  EXPECT_TRUE(BlankAt(5, 36));
}

TEST_F(BallMotion, RollingOverTheTopRowGoesBackToTheTee) {
  Strike(20, 3, 0.5f, -1, 13);
  EXPECT_EQ(CompletedSteps(), 2);
  EXPECT_EQ(g.BallX, g.TeeBallX);
  EXPECT_EQ(g.BallY, g.TeeBallY);
  EXPECT_EQ(Cell(21, 1), 0);
}

// ---------------------------------------------------------------------------------------------
// Bounces: a diagonal ball

struct SideCase {
  float mx, my;
  bool x_wall;  // else the wall is beside the ball in its row direction
  float out_x, out_y;
};

class DiagonalSideRules : public test::GreenFixture, public ::testing::WithParamInterface<SideCase> {};

TEST_P(DiagonalSideRules, ReflectTheBlockedComponent) {
  const SideCase& c = GetParam();
  Place(20, 20, c.mx, c.my, 50);
  if (c.x_wall) {
    Wall(20 + (c.mx > 0 ? 1 : -1), 20);
  } else {
    Wall(20, 20 + (c.my > 0 ? 1 : -1));
  }
  BounceBall(g);
  EXPECT_EQ(g.MoveX, c.out_x);
  EXPECT_EQ(g.MoveY, c.out_y);
}

INSTANTIATE_TEST_SUITE_P(Sides, DiagonalSideRules,
                         ::testing::Values(SideCase{1, 0.5f, true, -1, 0.5f},
                                           SideCase{1, 0.5f, false, 1, -0.5f},
                                           SideCase{-0.5f, -1, true, 0.5f, -1},
                                           SideCase{-0.5f, -1, false, -0.5f, 1},
                                           SideCase{-1, 1, false, -1, -1}));

struct CornerRow {
  float in_x, in_y, after_x, after_y;
  Offset looked_at;
  float pocket_x, pocket_y;
  Offset shift;
};

const CornerRow kCornerRows[] = {
    {1, 1, -1, -1, {-1, -1}, -1, -1, {1, 1}},      {1, 0.5f, -0.5f, -1, {0, -1}, -1, -1, {1, 1}},
    {0.5f, 1, -1, -0.5f, {-1, 0}, -1, -1, {1, 1}}, {1, -1, -1, 1, {-1, 1}, -1, 1, {-1, 1}},
    {1, -0.5f, -0.5f, 1, {0, 1}, -1, 1, {-1, 1}},  {0.5f, -1, -1, 0.5f, {-1, 1}, -1, 1, {-1, 1}},
    {-1, 1, 1, -1, {1, -1}, 1, -1, {1, -1}},       {-1, 0.5f, 0.5f, -1, {1, -1}, 1, -1, {1, -1}},
    {-0.5f, 1, 1, -0.5f, {1, 0}, 1, -1, {1, -1}},  {-1, -1, 1, 1, {1, 1}, 1, 1, {-1, -1}},
    {-1, -0.5f, 0.5f, 1, {1, 1}, 1, 1, {-1, -1}},  {-0.5f, -1, 1, 0.5f, {1, 1}, 1, 1, {-1, -1}},
};

class CornerRule : public test::GreenFixture,
                   public ::testing::WithParamInterface<std::tuple<CornerRow, bool>> {};

// The two cells beside the ball are walls. Without a pocket every other neighbour is walled too,
// except the one cell the rule looks at, so the test also proves which cell that is.
TEST_P(CornerRule, SendsTheBallBackAndShiftsItOutOfAPocket) {
  const auto& [row, pocket] = GetParam();
  Place(20, 20, row.in_x, row.in_y, 50);
  const int gx = row.in_x > 0 ? 1 : -1, gy = row.in_y > 0 ? 1 : -1;
  Wall(20 + gx, 20);
  Wall(20, 20 + gy);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const bool looked_at = Offset{dx, dy} == row.looked_at;
      if ((dx != 0 || dy != 0) && looked_at == pocket) Wall(20 + dx, 20 + dy);
    }
  }
  BounceBall(g);
  if (pocket) {
    EXPECT_EQ(g.MoveX, row.pocket_x);
    EXPECT_EQ(g.MoveY, row.pocket_y);
    EXPECT_EQ(g.BallX, 20 + row.shift.first);
    EXPECT_EQ(g.BallY, 20 + row.shift.second);
  } else {
    EXPECT_EQ(g.MoveX, row.after_x);
    EXPECT_EQ(g.MoveY, row.after_y);
    EXPECT_EQ(g.BallX, 20);
    EXPECT_EQ(g.BallY, 20);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CornerRule,
                         ::testing::Combine(::testing::ValuesIn(kCornerRows), ::testing::Bool()));

TEST_F(BallMotion, CellsBeyondTheGridCountAsOpenForADiagonalBall) {
  Place(39, 20, 1, 1, 50);
  Wall(39, 21);
  BounceBall(g);  // the column beside it, 40, is no wall: only the row is reflected
  EXPECT_EQ(g.MoveX, 1);
  EXPECT_EQ(g.MoveY, -1);
}

// The pocket puts the ball on the corner cell itself. From there the two walls it bounced off lie
// diagonally behind it, so it bounces again and leaves the corner on the far side; the corner's
// wall cell is cleared when the ball is taken off it.
TEST_F(BallMotion, PocketShiftCarriesTheBallThroughTheCorner) {
  Wall(21, 20);
  Wall(20, 21);
  Wall(19, 19);
  Wall(21, 21);
  Strike(20, 20, 1, 1, 30);
  EXPECT_EQ(CompletedSteps(), 11);  // two bounces left 10 of the 30
  EXPECT_EQ(g.BallX, 32);
  EXPECT_EQ(g.BallY, 32);
  EXPECT_EQ(g.MoveX, 1);
  EXPECT_EQ(g.MoveY, 1);
  EXPECT_EQ(Cell(21, 21), 0);
  EXPECT_TRUE(BlankAt(21, 21));
}

TEST_F(BallMotion, PocketShiftIntoColumnZeroGoesBackToTheTee) {
  Wall(2, 10);
  Wall(1, 9);
  Wall(0, 11);
  Strike(1, 10, 1, -1, 50);
  EXPECT_EQ(g.BallX, g.TeeBallX);
  EXPECT_EQ(g.BallY, g.TeeBallY);
  EXPECT_EQ(g.HoleUnfinished, 1);
  EXPECT_EQ(CompletedSteps(), 0);
}

TEST_F(BallMotion, FourBouncesInARowLeaveTheBallStuckAndUndrawn) {
  Wall(20, 19);
  Wall(20, 21);
  Wall(19, 20);
  Wall(21, 20);
  g.SoundOn = 1;
  Strike(20, 20, 0, -1, 130);
  EXPECT_EQ(CompletedSteps(), 0);
  EXPECT_EQ(Tones(700), 4);
  EXPECT_EQ(g.ShotPower, 90);
  EXPECT_EQ(g.HoleUnfinished, 1);
  EXPECT_EQ(g.BallX, 20);
  EXPECT_EQ(g.BallY, 20);
  EXPECT_EQ(Cell(20, 20), 0);
  EXPECT_TRUE(BlankAt(20, 20));
}

// ---------------------------------------------------------------------------------------------
// The cup

struct CupDraws {
  float power;
  std::vector<float> draws;
  bool dropped;
  float power_after, move_x, move_y;
};

class CupRule : public test::GreenFixture, public ::testing::WithParamInterface<CupDraws> {};

TEST_P(CupRule, DrawsPowerThenColumnThenRow) {
  const CupDraws& c = GetParam();
  g.SoundOn = 1;
  g.ShotPower = c.power;
  g.MoveX = 0;
  g.MoveY = -1;
  random.Script(c.draws);
  CupReached(g);
  EXPECT_EQ(random.draws(), c.draws.size());
  EXPECT_EQ(g.BallDropped, c.dropped ? 1 : 0);
  EXPECT_EQ(g.ShotPower, c.power_after);
  EXPECT_EQ(g.MoveX, c.move_x);
  EXPECT_EQ(g.MoveY, c.move_y);
  // A pop-out clicks like a bounce; a drop is silent here.
  EXPECT_EQ(h.sounds.size(), c.dropped ? 0u : 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, CupRule,
    ::testing::Values(CupDraws{21, {}, true, 21, 0, -1},                    // slow enough: no draw
                      CupDraws{100, {0.5f, 0, 0}, false, 51, -1, -1},       // 100 - floor(49.5)
                      CupDraws{22, {0.999f, 0.7f, 0.99f}, false, 2, 1, 1},  // never below 2
                      CupDraws{60, {0, 0.2f, 0.3f}, false, 60, -0.5f, -1},  // half column: row -1 or 1
                      CupDraws{60, {0, 0.4f, 0.6f}, false, 60, 0, 1},       // no column: row -1 or 1
                      CupDraws{60, {0, 0.55f, 0.5f}, false, 60, 0.5f, 1},
                      CupDraws{60, {0, 0.05f, 0.5f}, false, 60, -1, 0},  // whole column: five rows
                      CupDraws{60, {0, 0.7f, 0.35f}, false, 60, 1, -0.5f},
                      CupDraws{60, {0.1f, 0.9f}, true, 55, 1.5f, -1}));  // 1.5: drops after all

TEST_F(BallMotion, SlowBallDropsWithoutADrawAndIsScored) {
  g.CupX = 20;
  g.CupY = 24;
  g.ScoreToPar[2] = 5;
  Strike(20, 30, 0, -1, 26);  // reaches the cup at its sixth step with 21
  EXPECT_EQ(random.draws(), 0u);
  EXPECT_EQ(g.HoleUnfinished, 0);
  EXPECT_EQ(g.BallX, 20);
  EXPECT_EQ(g.BallY, 24);
  EXPECT_EQ(CompletedSteps(), 5 + 1);  // and the hole-out's one pause
  EXPECT_EQ(g.ScoreToPar[2], 5 - 2 + 3);
  EXPECT_EQ(ScoreCell(g, 2, 4), 3);
  EXPECT_TRUE(BallShownAt(20, 24));
}

TEST_F(BallMotion, BallOneStepFasterDrawsAndDropsOnlyOnTheOneAndAHalf) {
  g.CupX = 20;
  g.CupY = 25;
  random.Script({0, 0.9f});
  Strike(20, 30, 0, -1, 26);  // at its fifth step with 22
  EXPECT_EQ(random.draws(), 2u);
  EXPECT_EQ(g.HoleUnfinished, 0);
  EXPECT_EQ(g.BallY, 25);
}

TEST_F(BallMotion, PoppedBallRollsOnFromTheCupWhichIsRedrawn) {
  g.CupX = 20;
  g.CupY = 20;
  g.SoundOn = 1;
  random.Script({0.9f, 0.4f, 0.1f});  // 46 - floor(40.5) = 6; column 0; row -1
  Strike(15, 20, 1, 0, 50);
  EXPECT_EQ(random.draws(), 3u);
  EXPECT_EQ(g.HoleUnfinished, 1);
  EXPECT_EQ(CompletedSteps(), 4 + 1 + 6);
  EXPECT_EQ(g.BallX, 20);
  EXPECT_EQ(g.BallY, 13);
  EXPECT_EQ(Cell(20, 20), 1);
  EXPECT_EQ(h.sounds, (std::vector<std::string>{"tone 700 0.2", "tone 300 0.2"}));
}

// Popped out in the column half with no row move left in this step, the ball meets the cup again
// in the row half, now slow enough to drop.
TEST_F(BallMotion, SecondCupTestOnTheSameCellDropsTheSlowedBall) {
  g.CupX = 20;
  g.CupY = 20;
  random.Script({0.9f, 0.7f, 0.5f});  // power 6; column 1; row 0
  Strike(15, 20, 1, 0, 50);
  EXPECT_EQ(random.draws(), 3u);
  EXPECT_EQ(g.HoleUnfinished, 0);
  EXPECT_EQ(CompletedSteps(), 4 + 1);  // and the hole-out's one pause
  EXPECT_EQ(g.BallX, 20);
  EXPECT_EQ(g.BallY, 20);
}

TEST_F(BallMotion, NoToneAnywhereWithSoundOff) {
  WallRow(1);
  g.CupX = 20;
  g.CupY = 10;
  random.Script({0.5f, 0.05f, 0.1f});  // pops out up and left, into the top wall
  Strike(20, 12, 0, -1, 130);
  EXPECT_EQ(random.draws(), 3u);
  EXPECT_EQ(g.BallX, g.TeeBallX);  // off the left edge in the end
  EXPECT_TRUE(h.sounds.empty());
}

// ---------------------------------------------------------------------------------------------
// Blind: the course checker's way of running the same rules

TEST_F(BallMotion, BlindRunEndsExactlyAsTheDrawnOneWithoutTouchingScreenOrSpeaker) {
  auto play = [](bool blind) {
    test::Harness h;
    test::ScriptedRandom random;
    Game& g = h.game;
    g.BallSprite = kBallSprite;
    g.BlankSprite = kBlankSprite;
    h.console.SelectDisplay(DisplayKind::Course);
    h.console.SetRandomSource(random);
    h.console.SetBlind(blind);
    g.SoundOn = 1;
    g.CupX = 25;  // on the way: the ball pops out there, then meets the mirror
    g.CupY = 20;
    for (int i = 0; i < 10; ++i) *GridCell(g, 25 + i, 10 + i) = 3;  // a diagonal mirror
    *GridCell(g, 20, 8) = 3;
    random.Script(std::vector<float>(30, 0.45f));
    g.BallX = 20;
    g.BallY = 30;
    g.MoveX = 0.5f;
    g.MoveY = -1;
    g.ShotPower = 117;
    MoveBall(g);
    return std::make_tuple(g.BallX, g.BallY, g.MoveX, g.MoveY, g.ShotPower, g.HoleUnfinished, g.CourseGrid,
                           h.sounds.empty(), h.console.screen().pixels(), random.draws());
  };
  const auto drawn = play(false), blind = play(true);
  EXPECT_EQ(std::get<0>(blind), std::get<0>(drawn));
  EXPECT_EQ(std::get<1>(blind), std::get<1>(drawn));
  EXPECT_EQ(std::get<2>(blind), std::get<2>(drawn));
  EXPECT_EQ(std::get<3>(blind), std::get<3>(drawn));
  EXPECT_EQ(std::get<4>(blind), std::get<4>(drawn));
  EXPECT_EQ(std::get<5>(blind), std::get<5>(drawn));
  EXPECT_EQ(std::get<6>(blind), std::get<6>(drawn));
  EXPECT_EQ(std::get<9>(blind), std::get<9>(drawn));
  EXPECT_EQ(std::get<9>(drawn), 6u);  // popped out straight up, it meets the cup again next pass
  EXPECT_FALSE(std::get<7>(drawn));
  EXPECT_TRUE(std::get<7>(blind));
  EXPECT_NE(std::get<8>(drawn), std::get<8>(blind));
  EXPECT_TRUE(
      std::all_of(std::get<8>(blind).begin(), std::get<8>(blind).end(), [](uint8_t p) { return p == 0; }));
}

}  // namespace
}  // namespace wren
