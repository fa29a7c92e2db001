/*
 * Runs the set-up dialogue before a round, with the helpers it rests on. ShowInstructions prints
 * the fixed text and seeds the console's random numbers from the clock. RunSetUp then asks about
 * sound, about the course (unless holes were given from outside), the player count and the names,
 * filling HoleOrder, PlayerCount and PlayerNames in Game. The course, count and name questions
 * repeat until their answer is acceptable. PickHoles orders all 36 hole files by random sort keys
 * for the computer's pick.
 */
#include "shell/set_up.h"

#include <algorithm>
#include <utility>

#include "platform/numbers.h"
#include "scoring/hall_of_fame.h"
#include "shell/title_screen.h"

namespace wren {

namespace {

constexpr const char* kInstructions[] = {
    "The WREN MEMORIAL MINIATURE GOLF game is dedicated to an itty, bitty putt",
    "putt course in Fernvale, ZZ  which was a favorite of one of this games",
    "authors.  To play you use the ',' key to move the putter left and the '.'",
    "key to move the putter right.                ",
    "Use the number keys (0-9) to hit the ball.  The larger the number, the",
    "harder the ball is hit.  The number 0 equates to a 10.  WARNING: hitting",
    "the ball too hard can make it pop out of the hole . Enter small 'q' to",
    "quit.",
    "",
    "SPECIAL NOTE: If the boss is looking use the spacebar to blank the",
    "screen, when he/she leaves press a lower case 'r' to bring the game back",
    "to where you left off.",
};

void AskSound(Game& g) {
  // Only an exact "Y" turns sound on; any other answer gives 0 without asking again.
  g.SoundOn = g.console.AskLine("Do you want sound(Y/N)? ", KeyWait::Answer("YN")) == "Y" ? 1 : 0;
}

void AskCourse(Game& g) {
  for (;;) {
    const std::string answer =
        g.console.AskLine("First or second course or computer pick(1,2,C)? ", KeyWait::Answer("12C"));
    if (answer == "1" || answer == "2") {
      // Course 1 is hole files 1..18 and course 2 is 19..36: for "2", first = 19, so HoleOrder(18)
      // = 36.
      const int first = answer == "1" ? 1 : kRoundHoles + 1;
      for (int i = 1; i <= kRoundHoles; ++i) g.HoleOrder[i] = static_cast<int16_t>(first + i - 1);
      return;
    }
    if (answer == "C") {
      PickHoles(g);
      return;
    }
  }
}

void AskPlayerCount(Game& g) {
  for (;;) {
    const double n = Floor(ValueOfText(g.console.AskLine("Number of players? ", KeyWait::Answer(kDigits))));
    // Written as a range test that holds, so that a value that is not a number is refused too.
    if (n >= 1 && n <= kMaxPlayers) {
      g.PlayerCount = static_cast<float>(n);
      return;
    }
  }
}

void AskNames(Game& g) {
  Console& c = g.console;
  c.ClearScreen();
  // PlayerCount is a float, so Round turns it into the loop's count.
  const int count = Round(g.PlayerCount);
  for (int i = 1; i <= count; ++i) {
    c.PrintText("Player #" + std::to_string(i));
    std::string name = UpperCaseName(c.AskLine("? ", kLongestName));
    while (!NameSurvivesScoreBoard(name)) name = UpperCaseName(c.AskLine("? ", kLongestName));
    g.PlayerNames[i] = name;
  }
}

}  // namespace

void ShowInstructions(Game& g) {
  Console& c = g.console;
  c.ClearScreen();
  c.SelectDisplay(DisplayKind::Text);
  c.ClearScreen();
  c.Locate(1);
  c.Tab(30);
  c.PrintText("INSTRUCTIONS");
  c.NewLine();
  for (const char* line : kInstructions) {
    c.PrintText(line);
    c.NewLine();
  }
  // The clock-based seed makes each session's tees and computer pick differ. RunAttract seeds with
  // a fixed 0 before this.
  c.Seed(ClockSeed(c.TimeText()));
}

void RunSetUp(Game& g) {
  Console& c = g.console;
  g.BallSprite = kBallSprite;
  g.BlankSprite = kBlankSprite;
  c.NewLine();
  AskSound(g);
  if (g.GivenHoles > 0) {
    // The holes were given: no course to choose.
    for (int i = 1; i <= g.GivenHoles; ++i) g.HoleOrder[i] = static_cast<int16_t>(i);
  } else {
    AskCourse(g);
  }
  AskPlayerCount(g);
  AskNames(g);
  c.ClearScreen();
  c.SelectDisplay(DisplayKind::Course);
}

int ClockSeed(std::string_view time_text) {
  // Seconds are the last two characters and minutes the two from position 3: "10:07:42" gives 42 +
  // 100 × 7 = 742. Both positions are clipped so that substr never starts past the end of short
  // text.
  const double seconds = ValueOfText(time_text.substr(time_text.size() >= 2 ? time_text.size() - 2 : 0));
  const double minutes = ValueOfText(time_text.substr(std::min<size_t>(3, time_text.size()), 2));
  return static_cast<int>(seconds + 100 * minutes);
}

std::string UpperCaseName(std::string_view name) {
  std::string upper(name);
  for (char& ch : upper) {
    // Only ASCII a..z change; the bytes of a UTF-8 name outside that range are left as they are.
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  }
  return upper;
}

void PickHoles(Game& g) {
  for (int i = 1; i <= kHoleFiles; ++i) {
    g.HoleOrder[i] = static_cast<int16_t>(i);
    g.HolePickKey[i] = g.console.Random();
  }
  // An exchange sort on the keys. Afterwards HolePickKey runs from smallest to largest, and each
  // swap moves HoleOrder with its key, so every file keeps the key it was given.
  for (int i = 1; i < kHoleFiles; ++i) {
    for (int j = i + 1; j <= kHoleFiles; ++j) {
      if (g.HolePickKey[i] > g.HolePickKey[j]) {
        std::swap(g.HoleOrder[i], g.HoleOrder[j]);
        std::swap(g.HolePickKey[i], g.HolePickKey[j]);
      }
    }
  }
}

}  // namespace wren
