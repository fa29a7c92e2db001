// A fresh game on the headless console, in one line: `Harness h("keys typed");`.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "frontends/headless/headless.h"
#include "host/disk_file_store.h"
#include "host/dumps.h"
#include "platform/console.h"
#include "platform/failure.h"
#include "platform/key_script.h"
#include "state/game.h"

namespace wren::test {

// A directory of its own under the system's temporary directory, removed at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  // The whole file, or "" when there is none.
  static std::string ReadFile(const std::filesystem::path& path);

 private:
  std::filesystem::path path_;
};

// While it lives, a file this process writes cannot grow past `bytes`: a write beyond fails (with
// EFBIG; the signal that would come with it is ignored meanwhile). The kernel holds root to this
// too, so a test can make a save fail in the middle of writing, whoever runs it.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(unsigned long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  unsigned long long previous_ = 0;
  void (*previous_handler_)(int) = nullptr;
};

// The host's disk, for the tests that read and write files as the program does. It holds nothing
// of its own, so every test may share it.
inline FileStore& Disk() {
  static DiskFileStore disk;
  return disk;
}

struct Harness {
  explicit Harness(const std::string& keys = "") {
    console.SetKeyScript(ParseKeyScript(keys));
    console.SetSoundLog(&sounds);
    console.SetWorkingDirectory(dir.path());
  }
  // The active display's characters, as the --dump-text file has them.
  std::string Text() const { return ScreenText(console.screen()); }
  // Row r (1-based) of the active display, trailing blanks removed.
  std::string Row(int r) const;

  TempDir dir;
  HeadlessFrontend frontend;
  std::vector<std::string> sounds;
  DiskFileStore console_files;
  Console console{frontend, console_files};
  Game game{console};
};

// Runs `body` until the key script is used up (the headless run's end) and says whether it ended so.
template <typename Body>
bool RunsOutOfKeys(Body&& body) {
  try {
    body();
  } catch (const GameExit&) {
    return true;
  }
  return false;
}

}  // namespace wren::test
