// A key script carried in the page's address, after the "#": percent-encoded bytes, so that any
// key script, line ends and keys without a character included, fits in a link.
#pragma once

#include <string>
#include <string_view>

namespace wren {

// "%" and two hexadecimal digits become that byte; anything else stays as it is.
std::string PercentDecode(std::string_view text);

// Every byte but letters, digits and "-", ".", "_", "~" as "%" and two capital hexadecimal digits.
std::string PercentEncode(std::string_view bytes);

}  // namespace wren
