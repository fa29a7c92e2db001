// How much the terminal has not shown yet, from its answers to status requests.
#ifdef WREN_HAVE_TERMINAL
#include "frontends/terminal/line_flow.h"

#include <gtest/gtest.h>

namespace wren {
namespace {

using Clock = LineFlow::Clock;
using std::chrono::milliseconds;

TEST(LineFlow, ATerminalThatNeverAnswersIsNeverWaitedFor) {
  LineFlow flow;
  const Clock::time_point t0{};
  EXPECT_FALSE(flow.Sent(100, t0));
  EXPECT_TRUE(flow.Sent(300, t0));  // the first request, once there is something to ask about
  for (int i = 1; i <= 50; ++i) {
    EXPECT_FALSE(flow.Sent(500, t0 + milliseconds(100 * i))) << i;
    EXPECT_FALSE(flow.Busy(t0 + milliseconds(100 * i))) << i;
  }
}

TEST(LineFlow, FramesWaitWhileMoreThanALittleIsUnshownAndGoOnWithTheAnswer) {
  LineFlow flow;
  const Clock::time_point t0{};
  ASSERT_TRUE(flow.Sent(3000, t0));  // the first, whole picture
  flow.Answered();
  EXPECT_FALSE(flow.Busy(t0));
  // Small frames: a request after every 256 bytes or so, none while one is unanswered.
  EXPECT_FALSE(flow.Sent(200, t0 + milliseconds(33)));
  EXPECT_TRUE(flow.Sent(200, t0 + milliseconds(66)));
  EXPECT_FALSE(flow.Busy(t0 + milliseconds(70)));
  EXPECT_FALSE(flow.Sent(400, t0 + milliseconds(100)));
  EXPECT_FALSE(flow.Busy(t0 + milliseconds(110)));
  EXPECT_FALSE(flow.Sent(400, t0 + milliseconds(133)));
  // 1,200 bytes not known to be shown, the request out for a fraction of a second: wait.
  EXPECT_TRUE(flow.Busy(t0 + milliseconds(140)));
  flow.Answered();
  // The answer covers what went before the request; the 800 after it are not enough to wait.
  EXPECT_FALSE(flow.Busy(t0 + milliseconds(150)));
  EXPECT_TRUE(flow.Sent(100, t0 + milliseconds(166)));
}

TEST(LineFlow, ALostAnswerHoldsFramesBackForASecondAtMost) {
  LineFlow flow;
  const Clock::time_point t0{};
  ASSERT_TRUE(flow.Sent(300, t0));
  flow.Answered();
  ASSERT_TRUE(flow.Sent(2000, t0 + milliseconds(100)));
  EXPECT_TRUE(flow.Busy(t0 + milliseconds(900)));
  EXPECT_FALSE(flow.Busy(t0 + milliseconds(1100)));
  // And the next frame asks again.
  EXPECT_TRUE(flow.Sent(10, t0 + milliseconds(1133)));
}

// After the game was stopped and taken up again, an answer lost meanwhile holds nothing back.
TEST(LineFlow, ForgetsWhatWasOnTheWayWhenTheTerminalComesBack) {
  LineFlow flow;
  const Clock::time_point t0{};
  ASSERT_TRUE(flow.Sent(300, t0));
  flow.Answered();
  ASSERT_TRUE(flow.Sent(2000, t0 + milliseconds(10)));
  ASSERT_TRUE(flow.Busy(t0 + milliseconds(20)));
  flow.Forget();
  EXPECT_FALSE(flow.Busy(t0 + milliseconds(20)));
  EXPECT_FALSE(flow.AnswerDue());
  // A frame after it asks again, and an answer that comes late changes nothing.
  EXPECT_TRUE(flow.Sent(300, t0 + milliseconds(30)));
  flow.Answered();
  EXPECT_FALSE(flow.Busy(t0 + milliseconds(40)));
}

}  // namespace
}  // namespace wren
#endif
