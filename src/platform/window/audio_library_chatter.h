// The audio libraries under SDL print their own complaints on standard error, eight lines of them
// from ALSA when a machine has no sound card; the speaker says what matters in one line of its own.
#pragma once

#include <cstdio>
#include <string>

namespace wren {

// The text without the ALSA library's lines (those that begin "ALSA lib ").
std::string WithoutAudioLibraryChatter(const std::string& said);

// While it lives, what is written to standard error is kept aside; when it ends, that is written
// out again without the audio libraries' chatter.
class AudioLibraryChatterFilter {
 public:
  AudioLibraryChatterFilter();
  ~AudioLibraryChatterFilter();
  AudioLibraryChatterFilter(const AudioLibraryChatterFilter&) = delete;
  AudioLibraryChatterFilter& operator=(const AudioLibraryChatterFilter&) = delete;

 private:
  std::FILE* kept_ = nullptr;
  int saved_ = -1;
};

}  // namespace wren
