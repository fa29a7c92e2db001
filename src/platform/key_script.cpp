#include "platform/key_script.h"

#include <optional>

namespace wren {

namespace {
constexpr std::string_view kReplayHeader = "#wren-golf-replay clock=";
}  // namespace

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

KeyScript ReadKeyScript(std::string_view bytes) {
  KeyScript script;
  if (bytes.substr(0, kReplayHeader.size()) == kReplayHeader) {
    const size_t end = bytes.find('\n');
    std::string_view clock =
        bytes.substr(kReplayHeader.size(),
                     end == std::string_view::npos ? std::string_view::npos : end - kReplayHeader.size());
    if (!clock.empty() && clock.back() == '\r') clock.remove_suffix(1);
    script.clock = std::string(clock);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
  }
  script.keys = ParseKeyScript(bytes);
  return script;
}

std::string ReplayHeader(const std::string& clock) {
  return std::string(kReplayHeader) + clock + "\n";
}

std::string KeyScriptBytes(const Key& key) {
  if (key.character == 0) return std::string{'\0', static_cast<char>(key.scan)};
  if (key.character == kEnter) return "\n";
  return std::string(1, static_cast<char>(key.character));
}

}  // namespace wren
