/*
 * Loads key scripts from a file or standard input and writes key recordings. LoadKeyScript turns
 * every failure, a GameFailure included, into a message in `error`; a KeyRecording is made by
 * Create, fed by Add, and ended by Finish, which reports whether every byte reached the file.
 */
#include "host/key_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "host/file_io.h"
#include "platform/failure.h"
#include "platform/visible_bytes.h"

namespace wren {

bool LoadKeyScript(const std::string& path, KeyScript& script, std::string& error) {
  try {
    // "-" stands for standard input, and `name` is the file as messages show it.
    const std::string name = path == "-" ? "the key script on standard input" : "key script " + path;
    if (path == "-") {
      script = ReadKeyScript(ReadWholeStream(STDIN_FILENO, name, kKeyScriptLimit));
    } else {
      const std::optional<std::string> bytes = ReadWholeFile(path, name, kKeyScriptLimit);
      if (!bytes) {
        error = VisibleBytes(name) + ": file not found";
        return false;
      }
      script = ReadKeyScript(*bytes);
    }
    // A script that parses with a fault is refused with that fault after the file's name.
    if (!script.fault.empty()) {
      error = VisibleBytes(name) + ": " + script.fault;
      return false;
    }
    return true;
  } catch (const GameFailure& failure) {
    error = failure.what();
    return false;
  }
}

std::unique_ptr<KeyRecording> KeyRecording::Create(const std::string& path, const std::string& header,
                                                   std::string& error) {
  int fd = -1;
  try {
    fd = OpenOutputFile(path, "recording " + path);
  } catch (const GameFailure& failure) {
    error = failure.what();
    return nullptr;
  }
  std::unique_ptr<KeyRecording> recording(new KeyRecording(fd, path));
  // A failed header write is only recorded: Create still returns the recording, and Finish reports
  // the failure.
  recording->WriteBytes(header);
  return recording;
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
  // fd_ becomes -1 so the destructor closes nothing again; a close error counts only when no write
  // failed, so the first error is the one reported.
  if (fd_ >= 0 && ::close(std::exchange(fd_, -1)) != 0 && write_error_ == 0) write_error_ = errno;
  if (write_error_ == 0) return true;
  error = VisibleBytes("recording " + path_) +
          ": cannot be written, so it is incomplete: " + std::strerror(write_error_);
  return false;
}

}  // namespace wren
