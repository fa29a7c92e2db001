// Key scripts and recordings as files of the host: read from a file or standard input, written key
// by key as the game takes them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/key.h"
#include "platform/key_script.h"

namespace wren {

// Reads the key script in the file at `path` ("-": standard input) into `script`; false with a
// message naming the file in `error` when it cannot be read or its header cannot be used.
bool LoadKeyScript(const std::string& path, KeyScript& script, std::string& error);

// Writes a recording key by key, straight to the file, so that whatever ends the game (the quit
// key, a closed window, a crash) the keys taken so far are on the disk.
class KeyRecording {
 public:
  // A recording that starts with `header` (ReplayHeader); nullptr with the reason in `error` when
  // the file cannot be created.
  static std::unique_ptr<KeyRecording> Create(const std::string& path, const std::string& header,
                                              std::string& error);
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
