/*
 * Converts between code page 437 bytes and UTF-8. Bytes to UTF-8 use a 256-entry table built once
 * by iconv on first use; control bytes become blanks and bytes iconv cannot convert become "?".
 * UTF-8 to the code page calls iconv on each call and drops characters it cannot map. Utf8Of
 * encodes one code point by hand.
 */
#include "platform/cp437.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <vector>

namespace wren {

namespace {

// One code page 437 byte's UTF-8 form, worked out once per byte by iconv.
const std::array<std::string, 256>& Cp437Table() {
  // A function-local static, so the table is built once, on first call, even when several threads
  // call at once.
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> result;
    iconv_t cd = iconv_open("UTF-8", "CP437");
    for (int b = 0; b < 256; ++b) {
      // Bytes below 32 and 127 print as a blank without going through iconv.
      if (b < 32 || b == 127) {
        result[b] = " ";
        continue;
      }
      char in = static_cast<char>(b);
      char out[8] = {};
      char* inp = &in;
      char* outp = out;
      size_t inleft = 1, outleft = sizeof out;
      if (cd != reinterpret_cast<iconv_t>(-1) &&
          iconv(cd, &inp, &inleft, &outp, &outleft) != static_cast<size_t>(-1)) {
        result[b] = std::string(out, outp);
      } else {
        result[b] = "?";
      }
      // Resets the converter's state after each byte so that one byte's failure cannot affect the
      // next.
      if (cd != reinterpret_cast<iconv_t>(-1)) iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    return result;
  }();
  return table;
}

}  // namespace

std::string Cp437ToUtf8(std::string_view cp437) {
  const auto& table = Cp437Table();
  std::string out;
  out.reserve(cp437.size());
  for (unsigned char c : cp437) out += table[c];
  return out;
}

std::string Utf8Of(char32_t code) {
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x110000) {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  iconv_t cd = iconv_open("CP437", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  // The output buffer is one byte longer than the input.
  std::vector<char> buffer(utf8.size() + 1);
  char* inp = const_cast<char*>(utf8.data());
  size_t inleft = utf8.size();
  while (inleft > 0) {
    char* outp = buffer.data();
    size_t outleft = buffer.size();
    const size_t result = iconv(cd, &inp, &inleft, &outp, &outleft);
    out.append(buffer.data(), outp);
    if (result == static_cast<size_t>(-1)) {
      // When iconv runs out of room, what it wrote is already appended, so the loop simply goes
      // round with the rest.
      if (errno == E2BIG) continue;
      // A character the code page lacks, or broken UTF-8: skip one byte and its continuation bytes.
      ++inp, --inleft;
      while (inleft > 0 && (static_cast<unsigned char>(*inp) & 0xC0) == 0x80) ++inp, --inleft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace wren
