#include "shell/title_screen.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace wren {
namespace {

using test::Harness;

TEST(TitleScreen, ShowsTextsFrameAndFlagButNoBallWhenAKeyIsWaiting) {
  Harness h("x");
  StartUp(h.game);
  EXPECT_EQ(h.Row(4), std::string(26, ' ') + "W R E N   M E M O R I A L");
  EXPECT_EQ(h.Row(6), std::string(28, ' ') + "18 HOLE MINIATURE GOLF");
  EXPECT_EQ(h.Row(8), std::string(38, ' ') + "3.0");
  EXPECT_EQ(h.Row(20), std::string(23, ' ') + "AN ADVENTURE IN MINIATURE GOLFING");
  EXPECT_EQ(h.Row(23), std::string(27, ' ') + "PRESS ANY KEY TO BEGIN...");
  const Screen& s = h.console.screen();
  EXPECT_EQ(s.Pixel(0, 0), 1);
  EXPECT_EQ(s.Pixel(613, 198), 1);
  EXPECT_EQ(s.Pixel(614, 0), 0);
  EXPECT_EQ(s.Pixel(0, 100), 0);    // the left wall is open beside the block
  EXPECT_EQ(s.Pixel(153, 100), 1);  // the left block's inner side
  EXPECT_EQ(s.Pixel(330, 90), 1);   // the flag's far corner
  EXPECT_EQ(s.Pixel(300, 95), 1);   // the pole
  EXPECT_EQ(s.Pixel(306, 109), 1);  // the ball in the cup
  // The attract ball never showed: the key ended the animation at the first poll.
  EXPECT_EQ(h.frontend.frames(), 0);
}

TEST(TitleScreen, OnlyTheAttractKeyIsConsumed) {
  Harness h("ab");
  StartUp(h.game);
  EXPECT_EQ(h.console.WaitKey(), "b");
}

struct TurnCase {
  TitleHeading from;
  int x, y;
  bool turns;
  TitleHeading to;
};

class TitleBallTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TitleBallTurns, FollowTheTableInOrder) {
  const TurnCase& c = GetParam();
  TitleHeading heading = c.from;
  EXPECT_EQ(TurnTitleBall(heading, c.x, c.y), c.turns);
  EXPECT_EQ(heading, c.to);
}

using H = TitleHeading;
INSTANTIATE_TEST_SUITE_P(
    Bounds, TitleBallTurns,
    ::testing::Values(
        // The corner (600, 194): bottom first, then the right wall.
        TurnCase{H::DownRight, 600, 194, true, H::UpRight}, TurnCase{H::UpRight, 600, 194, true, H::UpLeft},
        // The right block's top corner (445, 82) coming down-right: block top, then block side.
        TurnCase{H::DownRight, 445, 82, true, H::UpRight}, TurnCase{H::UpRight, 445, 82, true, H::UpLeft},
        // The left block's corners.
        TurnCase{H::DownLeft, 154, 82, true, H::UpLeft}, TurnCase{H::UpLeft, 154, 82, true, H::UpRight},
        TurnCase{H::UpLeft, 154, 114, true, H::DownLeft}, TurnCase{H::DownLeft, 154, 114, true, H::DownRight},
        TurnCase{H::UpRight, 445, 114, true, H::DownRight},
        TurnCase{H::DownRight, 445, 114, true, H::DownLeft},
        // Beside a block in the middle of the field: only the side turns the ball.
        TurnCase{H::DownLeft, 154, 100, true, H::DownRight}, TurnCase{H::UpRight, 445, 90, true, H::UpLeft},
        // Above a block, on its top line but away from its side.
        TurnCase{H::DownRight, 50, 82, true, H::UpRight},
        TurnCase{H::DownRight, 300, 82, false, H::DownRight},
        // The field's walls.
        TurnCase{H::UpLeft, 1, 50, true, H::UpRight}, TurnCase{H::UpLeft, 50, 1, true, H::DownLeft},
        TurnCase{H::UpRight, 1, 50, false, H::UpRight}));

TEST(TitleScreen, AttractStartsFromTheSameXOnEveryRun) {
  Harness a("k"), b("k");
  StartUp(a.game);
  StartUp(b.game);
  EXPECT_EQ(a.game.TitleBallX, b.game.TitleBallX);
  EXPECT_EQ(static_cast<int>(a.game.TitleBallX) % 4, 0);
  EXPECT_LE(a.game.TitleBallX, 396);
  EXPECT_EQ(a.game.TitleBallY, 1);
}

}  // namespace
}  // namespace wren
