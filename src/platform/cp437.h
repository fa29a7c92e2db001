// Conversions between code page 437, which the console shows, and UTF-8, which this program's
// sources and the outside world use. Both go through iconv.
#pragma once

#include <string>
#include <string_view>

namespace wren {

// Characters that code page 437 does not have are dropped.
std::string Utf8ToCp437(std::string_view utf8);
// Bytes 0 and the control codes become blanks.
std::string Cp437ToUtf8(std::string_view cp437);
// One Unicode code point as UTF-8 (nothing for a value beyond Unicode).
std::string Utf8Of(char32_t code);

}  // namespace wren
