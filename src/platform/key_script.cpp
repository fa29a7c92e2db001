#include "platform/key_script.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/failure.h"
#include "platform/file_io.h"
#include "platform/visible_bytes.h"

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
    std::string_view clock = bytes.substr(kReplayHeader.size(), end == std::string_view::npos ? std::string_view::npos
                                                                                                : end - kReplayHeader.size());
    if (!clock.empty() && clock.back() == '\r') clock.remove_suffix(1);
    script.clock = std::string(clock);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
  }
  script.keys = ParseKeyScript(bytes);
  return script;
}

bool LoadKeyScript(const std::string& path, KeyScript& script, std::string& error) {
  try {
    if (path == "-") {
      script =
          ReadKeyScript(ReadWholeStream(STDIN_FILENO, "the key script on standard input", kKeyScriptLimit));
      return true;
    }
    const std::string name = "key script " + path;
    const std::optional<std::string> bytes = ReadWholeFile(path, name, kKeyScriptLimit);
    if (!bytes) {
      error = VisibleBytes(name) + ": file not found";
      return false;
    }
    script = ReadKeyScript(*bytes);
    return true;
  } catch (const GameFailure& failure) {
    error = failure.what();
    return false;
  }
}

std::unique_ptr<KeyRecording> KeyRecording::Create(const std::string& path, const std::string& clock,
                                                   std::string& error) {
  int fd = -1;
  try {
    fd = OpenOutputFile(path, "recording " + path);
  } catch (const GameFailure& failure) {
    error = failure.what();
    return nullptr;
  }
  std::unique_ptr<KeyRecording> recording(new KeyRecording(fd, path));
  recording->WriteBytes(ReplayHeader(clock));
  return recording;
}

std::string ReplayHeader(const std::string& clock) {
  return std::string(kReplayHeader) + clock + "\n";
}

std::string KeyScriptBytes(const Key& key) {
  if (key.character == 0) return std::string{'\0', static_cast<char>(key.scan)};
  if (key.character == kEnter) return "\n";
  return std::string(1, static_cast<char>(key.character));
}

KeyRecording::~KeyRecording() {
  if (fd_ >= 0) ::close(fd_);
}

void KeyRecording::Add(const Key& key) {
  WriteBytes(KeyScriptBytes(key));
}

// A recording that cannot be written is not worth ending the game for; it stops growing, and the
// program says so when it ends.
void KeyRecording::WriteBytes(std::string_view bytes) {
  if (write_error_ != 0 || fd_ < 0) return;
  if (!WriteAll(fd_, bytes)) write_error_ = errno;
}

bool KeyRecording::Finish(std::string& error) {
  if (fd_ >= 0 && ::close(std::exchange(fd_, -1)) != 0 && write_error_ == 0) write_error_ = errno;
  if (write_error_ == 0) return true;
  error = VisibleBytes("recording " + path_) +
          ": cannot be written, so it is incomplete: " + std::strerror(write_error_);
  return false;
}

}  // namespace wren
