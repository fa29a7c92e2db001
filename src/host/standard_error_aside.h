// Standard error kept aside for a while: the audio libraries under SDL print their own complaints
// there (eight lines from ALSA when a machine has no sound card), and a terminal game's picture
// would be scribbled over by anything written to its terminal. What was said comes out afterwards,
// without the audio libraries' chatter; the game says what matters in one line of its own.
#pragma once

#include <cstdio>
#include <string>

namespace wren {

// The text without the ALSA library's lines (those that begin "ALSA lib ").
std::string WithoutAudioLibraryChatter(const std::string& said);

// While it lives (or until Release), what is written to standard error is kept aside; then it is
// written out again without the audio libraries' chatter.
class StandardErrorAside {
 public:
  StandardErrorAside();
  ~StandardErrorAside() { Release(); }
  StandardErrorAside(const StandardErrorAside&) = delete;
  StandardErrorAside& operator=(const StandardErrorAside&) = delete;

  // Gives standard error back and says what was kept; later calls do nothing.
  void Release();

 private:
  std::FILE* kept_ = nullptr;
  int saved_ = -1;
};

}  // namespace wren
