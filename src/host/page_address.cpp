/*
 * Chooses the page address: the environment's value when it passes IsPageAddress, otherwise the
 * default.
 */
#include "host/page_address.h"

#include <cstdlib>

namespace wren {

bool IsPageAddress(const std::string& text) {
  if (!text.starts_with("http://") && !text.starts_with("https://")) return false;
  if (text.size() > 512) return false;
  for (const char ch : text) {
    // Bytes from 127 up fail whether char is signed (they are negative, so the first test catches
    // them) or unsigned.
    if (ch <= ' ' || ch >= 127 || ch == '"' || ch == '<' || ch == '>' || ch == '\\') return false;
  }
  return true;
}

std::string PageAddress() {
  const char* given = std::getenv("WREN_GOLF_PAGE");
  if (given && IsPageAddress(given)) return given;
  return kDefaultPageAddress;
}

}  // namespace wren
