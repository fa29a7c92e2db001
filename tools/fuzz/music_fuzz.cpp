// Music strings: any text gives a finite list of notes, each audible or a rest, each of a length
// the speaker can play.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "platform/music.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  wren::fuzz::AnswerHelp(*argc, *argv,
                         "Reads any bytes as a music string: a finite list of notes the speaker can play.");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wren;
  const std::string_view music(reinterpret_cast<const char*>(data), size);
  const std::vector<Note> notes = ParseMusicString(music);
  fuzz::Expect(notes.size() <= size, "more notes than letters");
  for (const Note& note : notes) {
    fuzz::Expect(note.frequency == 0 || (note.frequency >= 16 && note.frequency <= 20000),
                 "a note outside the audible range: " + std::to_string(note.frequency));
    fuzz::Expect(std::isfinite(note.sounding) && std::isfinite(note.silent) && note.sounding >= 0 &&
                     note.silent >= 0 && note.sounding + note.silent <= 60,
                 "a note of a length the speaker cannot play");
  }
  return 0;
}
