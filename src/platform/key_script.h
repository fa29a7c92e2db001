// Key scripts: a file in which each byte is one key as typed. A line end (LF, or CR LF) is the
// Enter key; a byte 0 and the byte after it are a key without a character and its scan code.
//
// A recorded game is a key script whose first line is "#wren-golf-replay clock=HH:MM:SS": the time
// of day that seeded the game's random numbers, so that playing the keys back replays the game.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/key.h"

namespace wren {

std::vector<Key> ParseKeyScript(std::string_view bytes);

struct KeyScript {
  std::vector<Key> keys;
  std::optional<std::string> clock;  // from a recording's first line
};

KeyScript ReadKeyScript(std::string_view bytes);

// Reads the key script in the file at `path` ("-": standard input) into `script`; false with a
// message naming the file in `error` when it cannot be read.
bool LoadKeyScript(const std::string& path, KeyScript& script, std::string& error);

// The first line of a recording, line end included, and one key as a script has it.
std::string ReplayHeader(const std::string& clock);
std::string KeyScriptBytes(const Key& key);

// Writes a recording key by key, straight to the file, so that whatever ends the game (the quit
// key, a closed window, a crash) the keys taken so far are on the disk.
class KeyRecording {
 public:
  // nullptr with the reason in `error` when the file cannot be created.
  static std::unique_ptr<KeyRecording> Create(const std::string& path, const std::string& clock, std::string& error);
  ~KeyRecording();
  KeyRecording(const KeyRecording&) = delete;
  KeyRecording& operator=(const KeyRecording&) = delete;

  void Add(const Key& key);
  // Closes the file; false with the reason in `error` when any of the recording failed to reach it.
  bool Finish(std::string& error);

 private:
  KeyRecording(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  void WriteBytes(std::string_view bytes);
  int fd_;
  std::string path_;
  int write_error_ = 0;  // the first failed write's errno
};

}  // namespace wren
