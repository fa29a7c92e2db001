// Base64 with the URL's alphabet ("-" and "_" for "+" and "/") and no padding: bytes written so that
// they pass through an address, a chat message or a clipboard unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wren {

std::string Base64UrlEncode(std::string_view bytes);

// Nothing when the text holds a character outside the alphabet or cannot be the end of an encoding
// (a length that leaves a lone character, or bits left over that are not zero).
std::optional<std::string> Base64UrlDecode(std::string_view text);

}  // namespace wren
