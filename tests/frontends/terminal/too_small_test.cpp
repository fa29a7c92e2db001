// The message of a terminal too small for the game fits whatever room the terminal has.
#ifdef WREN_HAVE_TERMINAL
#include "frontends/terminal/too_small.h"

#include <gtest/gtest.h>

namespace wren {
namespace {

TEST(TooSmall, EveryLineFitsTheWidthAndNoWordIsLost) {
  for (int columns = 1; columns <= 79; ++columns) {
    const std::vector<std::string> lines = TooSmallLines(columns, 100, 80, 25);
    std::string words;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), static_cast<size_t>(columns)) << line;
      EXPECT_FALSE(line.empty());
      EXPECT_NE(line.front(), ' ') << line;
      EXPECT_NE(line.back(), ' ') << line;
      words += (words.empty() ? "" : " ") + line;
    }
    // Wide enough for its longest word ("characters"), the message is all there, word for word.
    if (columns >= 10) {
      EXPECT_EQ(words, "The terminal is too small for the game. It needs 80 x 25 characters and has " +
                           std::to_string(columns) +
                           " x 100. Make it larger and the game goes on. (Ctrl-C "
                           "ends the game.)")
          << columns;
    }
  }
}

TEST(TooSmall, WrapsAtBlanksCutsWhatIsLongerThanARowAndKeepsTheFirstLinesThatFit) {
  EXPECT_EQ(TooSmallLines(60, 20, 80, 25),
            (std::vector<std::string>{"The terminal is too small for the game.",
                                      "It needs 80 x 25 characters and has 60 x 20.",
                                      "Make it larger and the game goes on.", "(Ctrl-C ends the game.)"}));
  EXPECT_EQ(TooSmallLines(20, 3, 80, 25),
            (std::vector<std::string>{"The terminal is too", "small for the game.", "It needs 80 x 25"}));
  // A size stays on one line.
  EXPECT_EQ(TooSmallLines(24, 12, 80, 25)[3], "characters and has");
  EXPECT_EQ(TooSmallLines(24, 12, 80, 25)[4], "24 x 12.");
  EXPECT_EQ(TooSmallLines(6, 4, 80, 25), (std::vector<std::string>{"The", "termin", "is too", "small"}));
  EXPECT_TRUE(TooSmallLines(0, 10, 80, 25).empty());
  EXPECT_TRUE(TooSmallLines(10, 0, 80, 25).empty());
}

}  // namespace
}  // namespace wren
#endif
