#include "play/shot_entry.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "host/disk_file_store.h"
#include "play/ball_motion_fixture.h"

namespace wren {
namespace {

class ShotEntry : public test::GreenFixture {
 protected:
  ShotEntry() {
    g.BallX = 20;
    g.BallY = 20;
    g.PutterDirection = 1;
  }
  // Plays the stroke until the key script is used up; false when it ended any other way.
  bool Aim(const std::string& keys) {
    h.console.SetKeyScript(ParseKeyScript(keys));
    return test::RunsOutOfKeys([&] { PlayStroke(g); });
  }
  uint8_t PixelOfCell(int x, int y) const { return h.console.screen().Pixel(8 * x + 4, 4 * y + 2); }
};

// ---------------------------------------------------------------------------------------------
// The ring

struct RingPlace {
  int direction, dx, dy;
  float move_x, move_y;
};

class PutterRing : public ShotEntry, public ::testing::WithParamInterface<RingPlace> {};

TEST_P(PutterRing, MarkerStandsOnItsCellAndAimsTheBallAwayFromIt) {
  const RingPlace& p = GetParam();
  g.PutterDirection = static_cast<float>(p.direction);
  ASSERT_TRUE(Aim(""));
  EXPECT_EQ(g.PutterX, 20 + p.dx);
  EXPECT_EQ(g.PutterY, 20 + p.dy);
  EXPECT_EQ(g.MoveX, p.move_x);
  EXPECT_EQ(g.MoveY, p.move_y);
  EXPECT_EQ(Cell(20 + p.dx, 20 + p.dy), 2);
  EXPECT_EQ(PixelOfCell(20 + p.dx, 20 + p.dy), 2);
  EXPECT_EQ(g.UnderPutter, 0);
  // The scene around it: the ball on its blocked cell, the cup.
  EXPECT_EQ(Cell(20, 20), 3);
  EXPECT_TRUE(BallShownAt(20, 20));
  EXPECT_EQ(Cell(38, 2), 1);
  EXPECT_EQ(PixelOfCell(38, 2), 1);
}

INSTANTIATE_TEST_SUITE_P(SixteenPlaces, PutterRing,
                         ::testing::Values(RingPlace{1, 0, 2, 0, -1}, RingPlace{2, 1, 2, -0.5f, -1},
                                           RingPlace{3, 2, 2, -1, -1}, RingPlace{4, 2, 1, -1, -0.5f},
                                           RingPlace{5, 2, 0, -1, 0}, RingPlace{6, 2, -1, -1, 0.5f},
                                           RingPlace{7, 2, -2, -1, 1}, RingPlace{8, 1, -2, -0.5f, 1},
                                           RingPlace{9, 0, -2, 0, 1}, RingPlace{10, -1, -2, 0.5f, 1},
                                           RingPlace{11, -2, -2, 1, 1}, RingPlace{12, -2, -1, 1, 0.5f},
                                           RingPlace{13, -2, 0, 1, 0}, RingPlace{14, -2, 1, 1, -0.5f},
                                           RingPlace{15, -2, 2, 1, -1}, RingPlace{16, -1, 2, 0.5f, -1}));

struct Walk {
  int from;
  std::string keys;
  int to;
};

class PutterWalk : public ShotEntry, public ::testing::WithParamInterface<Walk> {};

TEST_P(PutterWalk, DotGoesCounterClockwiseCommaClockwiseAroundTheRing) {
  const Walk& w = GetParam();
  g.PutterDirection = static_cast<float>(w.from);
  const int from_x = 20 + PutterOffsetTable[w.from].column_offset,
            from_y = 20 + PutterOffsetTable[w.from].row_offset;
  ASSERT_TRUE(Aim(w.keys));
  EXPECT_EQ(g.PutterDirection, w.to);
  EXPECT_EQ(g.PutterX, 20 + PutterOffsetTable[w.to].column_offset);
  EXPECT_EQ(g.PutterY, 20 + PutterOffsetTable[w.to].row_offset);
  EXPECT_EQ(Cell(static_cast<int>(g.PutterX), static_cast<int>(g.PutterY)), 2);
  // The marker's first cell is open green again.
  EXPECT_EQ(Cell(from_x, from_y), 0);
  EXPECT_EQ(PixelOfCell(from_x, from_y), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, PutterWalk,
                         ::testing::Values(Walk{1, ".", 2}, Walk{16, ".", 1}, Walk{1, ",", 16},
                                           Walk{3, ",,", 1}, Walk{1, "....", 5}, Walk{9, ",.,", 8}));

TEST_F(ShotEntry, MarkerLeavesTheCupAndAWallAsTheyWere) {
  g.CupX = 20;
  g.CupY = 22;  // under the marker at the start
  Wall(21, 22);
  ASSERT_TRUE(Aim(".."));
  EXPECT_EQ(Cell(20, 22), 1);
  EXPECT_EQ(PixelOfCell(20, 22), 1);
  EXPECT_EQ(Cell(21, 22), 3);
  EXPECT_EQ(PixelOfCell(21, 22), 3);
  EXPECT_EQ(Cell(22, 22), 2);
}

TEST_F(ShotEntry, StrikeGivesBackTheCellUnderTheMarkerBeforeTheBallRolls) {
  Wall(20, 22);
  EXPECT_FALSE(Aim("1"));  // the stroke returns: no key is read after the strike
  EXPECT_EQ(Cell(20, 22), 3);
  EXPECT_EQ(PixelOfCell(20, 22), 3);
  EXPECT_EQ(g.BallY, 6);  // straight up, 14 steps
  EXPECT_EQ(g.HoleUnfinished, 1);
}

// ---------------------------------------------------------------------------------------------
// Keys

struct Strength {
  std::string key;
  float power_after_four_bounces;
};

class StrikeStrength : public ShotEntry, public ::testing::WithParamInterface<Strength> {};

// A ball walled in on all four sides bounces four times and sticks; what power it has left tells
// the power it was struck with.
TEST_P(StrikeStrength, DigitStrikesWithThirteenTimesItsValue) {
  Wall(20, 19);
  Wall(20, 21);
  Wall(19, 20);
  Wall(21, 20);
  EXPECT_FALSE(Aim(GetParam().key));
  EXPECT_EQ(g.ShotPower, GetParam().power_after_four_bounces);
  EXPECT_EQ(g.MoveX, 0);
  EXPECT_EQ(g.MoveY, -1);  // up, back, up, back
  EXPECT_EQ(g.BounceCount, 5);
}

INSTANTIATE_TEST_SUITE_P(Digits, StrikeStrength,
                         ::testing::Values(Strength{"1", -27},  // 13, 3, -7, -17, -27
                                           Strength{"2", -8},   // 26, 16, 6, 2, -8
                                           Strength{"5", 25}, Strength{"9", 77},
                                           Strength{"0", 90}));  // "0" is ten

TEST_F(ShotEntry, OtherKeysChangeNothingAndDrawNothing) {
  ASSERT_TRUE(Aim(""));
  const auto pixels = h.console.screen().pixels();
  const auto grid = g.CourseGrid;
  ASSERT_TRUE(Aim(std::string("Q%aR+-&\r") + std::string("\0H", 2)));
  EXPECT_EQ(h.console.screen().pixels(), pixels);
  EXPECT_EQ(g.CourseGrid, grid);
  EXPECT_EQ(g.PutterDirection, 1);
  EXPECT_EQ(g.BallY, 20);
  EXPECT_EQ(g.ShotPower, 0);  // never struck
}

TEST_F(ShotEntry, LowerCaseQEndsTheProgramOnACleanTextDisplay) {
  h.console.SetKeyScript(ParseKeyScript("qx"));
  try {
    PlayStroke(g);
    FAIL() << "the stroke returned";
  } catch (const GameExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
  EXPECT_EQ(h.console.screen().kind(), DisplayKind::Text);
  EXPECT_EQ(h.Text().find_first_not_of(" \n"), std::string::npos);
  EXPECT_EQ(h.console.WaitKey(), "x");  // it ended at the "q", not at the end of the keys
}

TEST_F(ShotEntry, BossScreenRebuildsTheCourseWithTheAimKept) {
  h.dir.Write("HOLE1.DAT", "22,3,30,8,5,6,34\r\nH,1,39,1\r\n");
  g.HoleFileName = "HOLE1.DAT";
  g.PlayerIndex = 1;
  g.PlayerNames[1] = "ANN";
  ASSERT_TRUE(Aim(". xRr"));
  EXPECT_EQ(h.console.screen().kind(), DisplayKind::Course);
  EXPECT_EQ(h.Row(21), "HOLE # 22     PAR  3");
  EXPECT_EQ(h.Row(23), "ANN'S TURN");
  EXPECT_EQ(PixelOfCell(10, 1), 3);
  EXPECT_TRUE(BallShownAt(20, 20));
  EXPECT_EQ(PixelOfCell(38, 2), 1);
  EXPECT_EQ(g.PutterDirection, 2);
  EXPECT_EQ(Cell(21, 22), 2);
  EXPECT_EQ(PixelOfCell(21, 22), 2);
  EXPECT_EQ(Cell(20, 22), 0);  // the marker's place before the boss screen
}

// ---------------------------------------------------------------------------------------------
// A marker beyond the grid's edge

TEST_F(ShotEntry, MarkerBelowTheGridIsDrawnOnTheStatusLineAndTakenAwayAgain) {
  g.BallY = 39;
  const auto grid_before = g.CourseGrid;
  ASSERT_TRUE(Aim(""));
  EXPECT_EQ(h.console.screen().Pixel(160, 164), 2);  // row 41: the first status line
  EXPECT_EQ(h.console.screen().Pixel(167, 167), 2);
  EXPECT_EQ(g.UnderPutter, 0);
  ASSERT_TRUE(Aim("."));
  EXPECT_EQ(h.console.screen().Pixel(160, 164), 0);
  EXPECT_EQ(h.console.screen().Pixel(168, 164), 2);
  // Only the cup and the ball entered the grid.
  auto grid_after = g.CourseGrid;
  grid_after[20 + 40 * 39] = grid_before[20 + 40 * 39];
  grid_after[38 + 40 * 2] = grid_before[38 + 40 * 2];
  EXPECT_EQ(grid_after, grid_before);
}

TEST_F(ShotEntry, MarkerLeftOfTheGridTouchesNoCell) {
  Wall(0, 20);  // a wall in column 0, beside the marker's place
  g.BallX = 1;
  g.PutterDirection = 13;  // two columns left: column -1
  ASSERT_TRUE(Aim(",."));
  EXPECT_EQ(g.UnderPutter, 0);
  EXPECT_EQ(Cell(0, 20), 3);
  EXPECT_EQ(PixelOfCell(0, 20), 3);
  EXPECT_EQ(Cell(0, 19), 0);  // the marker passed (-1, 19) on the way
  EXPECT_EQ(PixelOfCell(0, 19), 0);
}

// ---------------------------------------------------------------------------------------------
// Keys typed ahead

// A keyboard that a player types on while the ball rolls.
class RollingKeyboard final : public Frontend {
 public:
  void Present(const Screen&) override {}
  bool CollectKeys(std::deque<Key>& queue, bool wait) override {
    while (!typed_.empty()) {
      queue.push_back(typed_.front());
      typed_.pop_front();
    }
    if (queue.empty() && wait && !later_.empty()) {
      queue.push_back(later_.front());
      later_.pop_front();
    }
    return !queue.empty();
  }
  void DiscardKeys() override { typed_.clear(); }
  void Sleep(double) override { typed_.push_back(Key::Char('9')); }  // a key at every step
  void Sound(const Note&) override {}

  std::deque<Key> typed_, later_;
};

TEST(ShotEntryKeyboard, KeysTypedWhileTheBallRollsAreDiscardedBeforeTheNextStroke) {
  RollingKeyboard keyboard;
  DiskFileStore console_files;
  Console console(keyboard, console_files);
  Game g(console);
  g.BallSprite = kBallSprite;
  g.BlankSprite = kBlankSprite;
  console.SelectDisplay(DisplayKind::Course);
  g.CupX = 38;
  g.CupY = 2;
  g.BallX = 20;
  g.BallY = 30;
  g.PutterDirection = 1;
  keyboard.later_ = {Key::Char('1'), Key::Char('.')};
  PlayStroke(g);
  EXPECT_EQ(g.BallY, 16);
  ASSERT_FALSE(keyboard.typed_.empty());  // the player typed while it rolled
  g.PutterDirection = 1;
  EXPECT_THROW(PlayStroke(g), GameExit);  // after the ".", nobody types any more
  EXPECT_EQ(g.PutterDirection, 2);        // the "9"s never struck
  EXPECT_EQ(g.BallY, 16);
}

}  // namespace
}  // namespace wren
