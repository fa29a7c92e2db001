// One key typed at the keyboard.
#pragma once

#include <cstdint>

namespace wren {

struct Key {
  uint8_t character = 0;  // code page 437; 0 for a key without a character
  uint8_t scan = 0;       // the scan code of a key without a character

  static constexpr Key Char(uint8_t c) { return {c, 0}; }
  static constexpr Key Special(uint8_t scan_code) { return {0, scan_code}; }
};

constexpr uint8_t kEnter = 13;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kEscape = 27;

}  // namespace wren
