/*
 * Converts bytes to text and back six bits at a time through a bit buffer, where held counts the
 * bits not yet emitted. Only the low held bits matter; higher ones are shifted out of the 32 bits
 * or masked away.
 */
#include "sharing/base64url.h"

#include <cstdint>

namespace wren {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int ValueOf(char ch) {
  if (ch >= 'A' && ch <= 'Z') return ch - 'A';
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
  if (ch >= '0' && ch <= '9') return ch - '0' + 52;
  if (ch == '-') return 62;
  if (ch == '_') return 63;
  return -1;
}

}  // namespace

std::string Base64UrlEncode(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() * 4 + 2) / 3);
  uint32_t bits = 0;
  int held = 0;
  for (const char byte : bytes) {
    bits = (bits << 8) | static_cast<uint8_t>(byte);
    held += 8;
    while (held >= 6) {
      held -= 6;
      text += kAlphabet[(bits >> held) & 63];
    }
  }
  // Leftover bits are filled with zeros on the right: the single byte 0xFF gives "_" and leaves 2
  // bits, which end as "w".
  if (held > 0) text += kAlphabet[(bits << (6 - held)) & 63];
  return text;
}

std::optional<std::string> Base64UrlDecode(std::string_view text) {
  // A length of this kind leaves 6 bits over, too few to make a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() * 3 / 4);
  uint32_t bits = 0;
  int held = 0;
  for (const char ch : text) {
    const int value = ValueOf(ch);
    if (value < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<uint32_t>(value);
    held += 6;
    if (held >= 8) {
      held -= 8;
      // Decoding "_w" gives 12 bits, emits 0xFF and leaves 4 zero bits, which pass the check
      // below.
      bytes += static_cast<char>((bits >> held) & 0xFF);
    }
  }
  // The bits after the last whole byte are padding of the encoder's, always zero.
  if ((bits & ((1u << held) - 1)) != 0) return std::nullopt;
  return bytes;
}

}  // namespace wren
