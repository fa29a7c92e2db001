// The music string notation of the console's speaker.
#pragma once

#include <string_view>
#include <vector>

namespace wren {

// One thing the speaker does: a tone (or a rest, at frequency 0) that sounds for `sounding`
// seconds and is then silent for `silent` seconds.
struct Note {
  double frequency = 0;
  double sounding = 0;
  double silent = 0;
};

constexpr double kTicksPerSecond = 18.2;

// Reads a tune: "O" and a digit set the octave (octave 3 begins at middle C), "L" and a number the
// length (4 a quarter, 8 an eighth), "T" the tempo in quarters per minute, "P" a rest, letters A..G
// a note with an optional "#", "+" or "-" and an optional length of its own, "." lengthening it by
// half, and "<" / ">" an octave down or up. Blanks and anything not understood are skipped. Each
// note sounds for 7/8 of its length. Starts at octave 4, length 4, tempo 120.
std::vector<Note> ParseMusicString(std::string_view music);

// Equal temperament with A of octave 3 at 440 Hz (and so middle C, the start of octave 3, at 261.63
// Hz); semitone 0 is C.
double NoteFrequency(int octave, int semitone);

}  // namespace wren
