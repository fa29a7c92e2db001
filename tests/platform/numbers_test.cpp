/*
 * These tests cover the number rules the game relies on. Round takes halves away from zero, and
 * Floor goes toward minus infinity. NumberText puts a blank or a minus before the digits.
 * ValueOfText reads the longest number at the start of a text, ignoring blanks, and gives a finite
 * result even for huge input.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace wren {
namespace {

TEST(Numbers, RoundGoesHalvesAwayFromZeroAndFloorGoesDown) {
  struct Case {
    double value;
    int rounded;
    double floored;
  };
  // The negative cases tell the two apart: -2.5 rounds to -3 rather than -2, and -1.2 rounds to -1
  // but floors to -2.
  for (const Case& c : {Case{2.5, 3, 2}, Case{-2.5, -3, -3}, Case{-0.5, -1, -1}, Case{0.49, 0, 0},
                        Case{12.7, 13, 12}, Case{-1.2, -1, -2}, Case{7, 7, 7}}) {
    EXPECT_EQ(Round(c.value), c.rounded) << c.value;
    EXPECT_EQ(Floor(c.value), c.floored) << c.value;
  }
}

TEST(Numbers, NumberTextHasALeadingBlankOrMinus) {
  EXPECT_EQ(NumberText(5), " 5");
  EXPECT_EQ(NumberText(-3), "-3");
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(32767), " 32767");
  EXPECT_EQ(NumberText(-104), "-104");
}

struct ValueCase {
  const char* text;
  double value;
};

class ValueOfTextTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueOfTextTest, ReadsTheNumberAtTheStart) {
  EXPECT_DOUBLE_EQ(ValueOfText(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Blanks are skipped even inside a number ("1 0" is 10, "- 7x" is -7). Reading stops at the first
// character that cannot continue the number, and a text with no number gives 0. D works as an
// exponent like E. &H reads hex, while &O or a bare & reads octal.
INSTANTIATE_TEST_SUITE_P(Texts, ValueOfTextTest,
                         ::testing::Values(ValueCase{"2.7", 2.7}, ValueCase{"   3", 3},
                                           ValueCase{"3 players", 3}, ValueCase{"1 0", 10},
                                           ValueCase{"abc", 0}, ValueCase{"", 0}, ValueCase{"-2", -2},
                                           ValueCase{"+4", 4}, ValueCase{"1E2", 100}, ValueCase{"1.5D1", 15},
                                           ValueCase{"2e-1", 0.2}, ValueCase{"&H1F", 31},
                                           ValueCase{"&17", 15}, ValueCase{"&O17", 15},
                                           ValueCase{"&h ff", 255}, ValueCase{"- 7x", -7},
                                           ValueCase{".5", 0.5}));

TEST(Numbers, AHugeNumberStaysFinite) {
  for (const std::string& text :
       {std::string("1e99999"), "&H" + std::string(300, 'F'), "&O" + std::string(400, '7'),
        "&" + std::string(400, '7'), std::string(400, '9') + "E-400"}) {
    EXPECT_TRUE(std::isfinite(ValueOfText(text))) << text;
  }
}

}  // namespace
}  // namespace wren
