// A fingerprint of a file's bytes: the 64-bit FNV-1a hash. It tells whether a file is the one a
// recording was made on, alike wherever the game runs (native or in a page); it is no defence
// against someone who makes two files collide on purpose, which nothing here needs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wren {

uint64_t Fnv1a64(std::string_view bytes);

// As a recording writes it: sixteen lower-case hexadecimal digits.
std::string FingerprintText(uint64_t fingerprint);
// The reverse; nothing for a text that is not exactly sixteen hexadecimal digits.
std::optional<uint64_t> FingerprintOfText(std::string_view text);

}  // namespace wren
