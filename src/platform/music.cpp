/*
 * Turns a music string into notes for the speaker. A reader skips blanks and upper-cases letters.
 * The parser carries octave, default length and tempo from one command to the next, and each note
 * or rest becomes a Note with its sounding and silent seconds.
 */
#include "platform/music.h"

#include <algorithm>
#include <cmath>

namespace wren {

double NoteFrequency(int octave, int semitone) {
  // Counts semitones away from A of octave 3: octave 3 with semitone 9 gives 2^0, which is 440 Hz,
  // and octave 4 A gives 880 Hz.
  return 440.0 * std::pow(2.0, ((octave - 3) * 12 + semitone - 9) / 12.0);
}

namespace {

int UpperCase(char c) {
  return (c >= 'a' && c <= 'z') ? c - 32 : c;
}

class MusicReader {
 public:
  explicit MusicReader(std::string_view text) : text_(text) {}
  bool AtEnd() {
    SkipBlanks();
    return pos_ >= text_.size();
  }
  int Next() {
    SkipBlanks();
    // The caller checks AtEnd first, so a character is always there.
    return UpperCase(text_[pos_++]);
  }
  bool Accept(char c) {
    SkipBlanks();
    if (pos_ < text_.size() && UpperCase(text_[pos_]) == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // A number written here, or `fallback` when none is.
  int Number(int fallback) {
    SkipBlanks();
    if (pos_ >= text_.size() || text_[pos_] < '0' || text_[pos_] > '9') return fallback;
    int value = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      // The cap of 100000 keeps a long run of digits from overflowing int; callers clamp the
      // result further.
      value = std::min(value * 10 + (text_[pos_] - '0'), 100000);
      ++pos_;
    }
    return value;
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  std::string_view text_;
  size_t pos_ = 0;
};

// Semitones above C for each letter from A to G.
constexpr int kSemitoneOfLetter[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G

}  // namespace

std::vector<Note> ParseMusicString(std::string_view music) {
  std::vector<Note> notes;
  MusicReader in(music);
  int octave = 4, length = 4, tempo = 120;
  while (!in.AtEnd()) {
    // A character that is not a command is consumed and ignored, which is how stray characters are
    // skipped.
    const int command = in.Next();
    if (command == 'O') {
      octave = std::clamp(in.Number(octave), 0, 6);
    } else if (command == 'L') {
      length = std::clamp(in.Number(length), 1, 64);
    } else if (command == 'T') {
      tempo = std::clamp(in.Number(tempo), 32, 255);
    } else if (command == '<') {
      octave = std::max(octave - 1, 0);
    } else if (command == '>') {
      octave = std::min(octave + 1, 6);
    } else if (command == 'P' || (command >= 'A' && command <= 'G')) {
      // A flat C gives semitone -1 and a sharp B gives 12, and NoteFrequency carries both into the
      // neighbouring octave.
      int semitone = command == 'P' ? 0 : kSemitoneOfLetter[command - 'A'];
      if (command != 'P') {
        if (in.Accept('#') || in.Accept('+'))
          ++semitone;
        else if (in.Accept('-'))
          --semitone;
      }
      const int own_length = std::clamp(in.Number(length), 1, 64);
      // At tempo 120 and length 4 this is 60/120*4/4 = 0.5 s; each dot adds half of the previous
      // addition, so one dot gives 0.75 and two give 0.875.
      double seconds = (60.0 / tempo) * 4.0 / own_length;
      double dotted = seconds;
      while (in.Accept('.')) dotted += (seconds /= 2);
      if (command == 'P') {
        notes.push_back({0, 0, dotted});
      } else {
        // A tone sounds for 7/8 of its time and is silent for the rest (0.5 s gives 0.4375 and
        // 0.0625), while a rest is silent for all of it.
        notes.push_back({NoteFrequency(octave, semitone), dotted * 7 / 8, dotted / 8});
      }
    }
  }
  return notes;
}

}  // namespace wren
