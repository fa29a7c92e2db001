/*
 * Builds the escaped copy in one pass and reserves one output byte per input byte, so
 * all-printable text fits without regrowing and only escapes make it longer.
 */
#include "platform/visible_bytes.h"

namespace wren {

std::string VisibleBytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    switch (byte) {
      case 0:
        shown += "\\0";
        break;
      case '\t':
        shown += "\\t";
        break;
      case '\n':
        shown += "\\n";
        break;
      case '\r':
        shown += "\\r";
        break;
      case '\\':
        shown += "\\\\";
        break;
      default:
        if (byte >= 0x20 && byte < 0x7f) {
          shown += c;
        } else {
          shown += "\\x";
          // High nibble first, then low: 0x1b gives kHex[1] and kHex[11], so "\x1b"; 0xff gives
          // "\xff".
          shown += kHex[byte >> 4];
          shown += kHex[byte & 15];
        }
    }
  }
  return shown;
}

}  // namespace wren
