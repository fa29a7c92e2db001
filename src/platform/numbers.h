// The console's number rules: the two conversions to whole numbers, the printed form of a number
// and the value of a text typed by a player.
#pragma once

#include <string>
#include <string_view>

namespace wren {

// Nearest whole number, halves away from zero (2.5 -> 3, -2.5 -> -3). Every coordinate handed to a
// drawing operation and every table index goes through this.
int Round(double value);

// Largest whole number not above the value (-0.5 -> -1).
double Floor(double value);

// The printed form of a number without its trailing blank: " 5", "-3", " 0".
std::string NumberText(double value);

// The number written at the start of a text: blanks skipped (also between the digits), an optional
// sign, digits with an optional point and an E or D exponent; "&H" hexadecimal and "&" / "&O"
// octal. A text that does not begin with a number is worth 0.
double ValueOfText(std::string_view text);

}  // namespace wren
