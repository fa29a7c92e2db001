#include "platform/key_script.h"

namespace wren {

std::vector<Key> ParseKeyScript(std::string_view bytes) {
  std::vector<Key> keys;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<uint8_t>(bytes[i]);
    if (byte == '\r') {
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      keys.push_back(Key::Char(kEnter));
    } else if (byte == '\n') {
      keys.push_back(Key::Char(kEnter));
    } else if (byte == 0) {
      const uint8_t scan = i + 1 < bytes.size() ? static_cast<uint8_t>(bytes[++i]) : 0;
      keys.push_back(Key::Special(scan));
    } else {
      keys.push_back(Key::Char(byte));
    }
  }
  return keys;
}

}  // namespace wren
