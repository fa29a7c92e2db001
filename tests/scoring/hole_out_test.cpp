/*
 * Tests HoleOut on a green where the ball already lies in the cup. The fixture puts player 3's
 * ball at cell (20,10) on hole 5 and plots the cup there, so every test reads the result from
 * ScoreCell(g, 3, 5). The tests check the sounds, the status rows 21 to 23, the number of pauses
 * on the frontend's clock, the score table and the blind mode, where HoleOut only records the
 * score.
 */
#include "scoring/hole_out.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/ball_motion_fixture.h"

namespace wren {
namespace {

class HoleOutTest : public test::GreenFixture {
 protected:
  HoleOutTest() {
    g.BallX = 20;
    g.BallY = 10;
    g.PlayerIndex = 3;
    g.HoleNumber = 5;
    g.PlotX = 20;
    g.PlotY = 10;
    g.DrawColour = 1;
    // The cup is plotted before HoleOut runs, so ShowsTheWholeBallOverTheCup can check that the
    // ball is drawn over it.
    PlotCell(g);  // the cup the ball lies in
  }
};

std::vector<std::string> DropSounds() {
  std::vector<std::string> sounds;
  // f runs 1000, 965, ..., 510, which is 15 falling tones, since 1000 - 14 * 35 = 510.
  for (int f = 1000; f >= 510; f -= 35) sounds.push_back("tone " + std::to_string(f) + " 0.2");
  sounds.push_back("tone 1000 0.2");
  return sounds;
}

struct HoleInOne {
  float sound_on;
  bool tune;
  // The number of pauses HoleOut is expected to make, counted as frontend frames.
  long pauses;
};

class HoleInOneTest : public HoleOutTest, public ::testing::WithParamInterface<HoleInOne> {};

TEST_P(HoleInOneTest, AnnouncedOnTheSecondStatusLine) {
  g.SoundOn = GetParam().sound_on;
  g.StrokeCount = 1;
  HoleOut(g);
  std::vector<std::string> expected;
  if (GetParam().sound_on == 1) {
    expected = DropSounds();
    expected.push_back("tune O2 L8 CCDDFD L4 GGAFG");
  }
  EXPECT_EQ(h.sounds, expected);
  EXPECT_EQ(h.Row(21), "");
  EXPECT_EQ(h.Row(22), "A HOLE IN ONE!!!");
  EXPECT_EQ(h.Text().find("THAT TOOK YOU"), std::string::npos);
  EXPECT_EQ(h.frontend.frames(), GetParam().pauses);
  // Each pause must take at least 2000 on the frontend's clock.
  EXPECT_GE(h.frontend.now(), 2000.0 * GetParam().pauses);
  EXPECT_EQ(ScoreCell(g, 3, 5), 1);
}

INSTANTIATE_TEST_SUITE_P(Sound, HoleInOneTest,
                         ::testing::Values(HoleInOne{1, true, 2},     // sweep, tone, pause, tune, pause
                                           HoleInOne{0, false, 1}));  // silent, one pause

struct StrokesCase {
  float strokes;
  std::string line;
};

class StrokesMessage : public HoleOutTest, public ::testing::WithParamInterface<StrokesCase> {};

TEST_P(StrokesMessage, CountsTheStrokesOnTheFirstStatusLine) {
  h.console.Locate(23, 1);
  // Row 23 must come out blank, so this shows that HoleOut clears the leftover turn text.
  h.console.PrintText("GUS'S TURN");  // what the turn left there
  g.SoundOn = 1;
  g.StrokeCount = GetParam().strokes;
  HoleOut(g);
  EXPECT_EQ(h.Row(21), GetParam().line);
  EXPECT_EQ(h.Row(22), "");
  EXPECT_EQ(h.Row(23), "");
  EXPECT_EQ(h.console.cursor_row(), 24);
  EXPECT_EQ(h.console.cursor_column(), 1);
  EXPECT_EQ(h.sounds, DropSounds());  // no tune
  EXPECT_EQ(h.frontend.frames(), 1);
}

INSTANTIATE_TEST_SUITE_P(Counts, StrokesMessage,
                         ::testing::Values(StrokesCase{2, "THAT TOOK YOU 2 STROKES"},
                                           StrokesCase{12, "THAT TOOK YOU 12 STROKES"}));

TEST_F(HoleOutTest, ShowsTheWholeBallOverTheCup) {
  HoleOut(g);
  EXPECT_TRUE(BallShownAt(20, 10));
}

TEST_F(HoleOutTest, RecordsOnlyThisPlayersScoreForThisHole) {
  ScoreCell(g, 2, 5) = 7;
  ScoreCell(g, 3, 4) = 6;
  g.StrokeCount = 4;
  HoleOut(g);
  EXPECT_EQ(ScoreCell(g, 3, 5), 4);
  EXPECT_EQ(ScoreCell(g, 2, 5), 7);
  EXPECT_EQ(ScoreCell(g, 3, 4), 6);
  EXPECT_EQ(ScoreCell(g, 4, 5), 0);
}

TEST_F(HoleOutTest, AMarathonHoleKeepsTheLargestScoreTheTableHolds) {
  g.StrokeCount = 40000;
  HoleOut(g);
  // 40000 is too large for the table, so the cell holds 32767, while the message still shows the
  // true count.
  EXPECT_EQ(ScoreCell(g, 3, 5), 32767);
  EXPECT_EQ(h.Row(21), "THAT TOOK YOU 40000 STROKES");
}

TEST_F(HoleOutTest, BlindItOnlyRecordsTheScore) {
  const auto pixels = h.console.screen().pixels();
  h.console.SetBlind(true);
  g.SoundOn = 1;
  g.StrokeCount = 1;
  HoleOut(g);
  EXPECT_EQ(ScoreCell(g, 3, 5), 1);
  EXPECT_TRUE(h.sounds.empty());
  EXPECT_EQ(h.console.screen().pixels(), pixels);
  EXPECT_EQ(h.frontend.frames(), 0);
}

}  // namespace
}  // namespace wren
