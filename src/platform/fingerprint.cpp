/*
 * Computes the 64-bit FNV-1a hash of a file's bytes and converts it to and from the sixteen-digit
 * hexadecimal text that a recording's header holds.
 */
#include "platform/fingerprint.h"

#include <charconv>

namespace wren {

uint64_t Fnv1a64(std::string_view bytes) {
  constexpr uint64_t kOffsetBasis = 0xcbf29ce484222325u;
  constexpr uint64_t kPrime = 0x100000001b3u;
  uint64_t hash = kOffsetBasis;
  // Each byte is XORed into the hash, and the hash is then multiplied by the prime, modulo 2^64.
  for (const char byte : bytes) {
    hash ^= static_cast<uint8_t>(byte);
    hash *= kPrime;
  }
  return hash;
}

std::string FingerprintText(uint64_t fingerprint) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  // Fills the text from the right, one nibble per digit, so leading zeros remain: 0x1f gives
  // "000000000000001f".
  for (int i = 15; i >= 0; --i) {
    text[static_cast<size_t>(i)] = kDigits[fingerprint & 0xf];
    fingerprint >>= 4;
  }
  return text;
}

std::optional<uint64_t> FingerprintOfText(std::string_view text) {
  if (text.size() != 16) return std::nullopt;
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  // Sixteen hexadecimal digits cannot exceed 64 bits, and `stop != end` rejects any character that
  // is not a digit.
  const auto [stop, error] = std::from_chars(text.data(), end, value, 16);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace wren
