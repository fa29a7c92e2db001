/*
 * Implements the console's number rules: rounding to whole numbers, the printed form, and the
 * value of typed text. Printing puts a blank or a minus sign before the digits. Reading uses a
 * reader that skips blanks even between digits, and builds the value from digits, a point and an
 * exponent, or from &H and &O digits.
 */
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace wren {

int Round(double value) {
  // NaN and the infinities give 0, and values beyond int's range are clamped to its ends.
  if (!std::isfinite(value)) return 0;
  // Rounding the magnitude and restoring the sign sends halves away from zero: 2.5 gives 3 and
  // -2.5 gives -3.
  const double rounded = value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5);
  if (rounded > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (rounded < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

double Floor(double value) {
  return std::floor(value);
}

std::string NumberText(double value) {
  std::string digits;
  const double magnitude = std::fabs(value);
  // A whole magnitude under 1e9 prints as an integer: 5 gives " 5" and -3 gives "-3".
  if (magnitude == std::floor(magnitude) && magnitude < 1e9) {
    digits = std::to_string(static_cast<long long>(magnitude));
  } else {
    // Whole numbers are all the game prints; anything else gets single precision's seven digits.
    char buffer[32];
    // %.7G drops trailing zeros and switches to an exponent for large values: 0.1 gives "0.1" and
    // 1e9 gives "1E+09".
    std::snprintf(buffer, sizeof buffer, "%.7G", magnitude);
    digits = buffer;
  }
  return (value < 0 ? "-" : " ") + digits;
}

namespace {

// Reads characters of a text, skipping blanks wherever they stand.
class BlankSkippingReader {
 public:
  explicit BlankSkippingReader(std::string_view text) : text_(text) {}
  int Peek() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    // -1 at the end of the text matches none of the digits or marks the callers compare against.
    return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : -1;
  }
  void Next() { ++pos_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

int UpperCase(int c) {
  return (c >= 'a' && c <= 'z') ? c - 32 : c;
}

double RadixValue(BlankSkippingReader& in, int radix) {
  double value = 0;
  for (;;) {
    const int c = UpperCase(in.Peek());
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (radix == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    // A digit outside the radix ends the number, so "&78" reads as octal 7.
    if (digit < 0 || digit >= radix) return value;
    value = value * radix + digit;
    in.Next();
  }
}

}  // namespace

double ValueOfText(std::string_view text) {
  BlankSkippingReader in(text);
  if (in.Peek() == '&') {
    in.Next();
    const int c = UpperCase(in.Peek());
    // A long run of digits would pass the largest number; it stops there, as decimals do.
    if (c == 'H') {
      in.Next();
      // Digits enough to overflow a double reach infinity, which std::min brings back to the
      // largest double.
      return std::min(RadixValue(in, 16), std::numeric_limits<double>::max());
    }
    // "&" alone and "&O" both start octal, so "&17" is worth 15.
    if (c == 'O') in.Next();
    return std::min(RadixValue(in, 8), std::numeric_limits<double>::max());
  }
  double sign = 1;
  if (in.Peek() == '-' || in.Peek() == '+') {
    if (in.Peek() == '-') sign = -1;
    in.Next();
  }
  double mantissa = 0;
  int scale = 0;
  bool any_digit = false;
  // The reader skips blanks, so "1 2" reads as 12.
  while (in.Peek() >= '0' && in.Peek() <= '9') {
    mantissa = mantissa * 10 + (in.Peek() - '0');
    any_digit = true;
    in.Next();
  }
  if (in.Peek() == '.') {
    in.Next();
    while (in.Peek() >= '0' && in.Peek() <= '9') {
      mantissa = mantissa * 10 + (in.Peek() - '0');
      --scale;
      any_digit = true;
      in.Next();
    }
  }
  // Without a digit the value is 0, even with a sign or a point ("-" and "." both give 0).
  if (!any_digit) return 0;
  const int e = UpperCase(in.Peek());
  if (e == 'E' || e == 'D') {
    in.Next();
    int exponent_sign = 1;
    if (in.Peek() == '-' || in.Peek() == '+') {
      if (in.Peek() == '-') exponent_sign = -1;
      in.Next();
    }
    int exponent = 0;
    while (in.Peek() >= '0' && in.Peek() <= '9') {
      // The exponent stops growing at 1000, so int cannot overflow, while the remaining digits are
      // still consumed.
      if (exponent < 1000) exponent = exponent * 10 + (in.Peek() - '0');
      in.Next();
    }
    scale += exponent_sign * exponent;
  }
  // "1.25E2" gives mantissa 125 with scale -2+2 = 0, so 125; an infinite result is clamped to the
  // largest double with its sign.
  const double value = sign * mantissa * std::pow(10.0, scale);
  return std::isfinite(value) ? value : sign * std::numeric_limits<double>::max();
}

}  // namespace wren
