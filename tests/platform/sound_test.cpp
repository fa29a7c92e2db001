// Tones, the music string and the speaker's queue.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/music.h"
#include "support/harness.h"

namespace wren {
namespace {

using test::Harness;

TEST(Music, TheHoleInOneTuneHasItsNotesAndLengths) {
  const std::vector<Note> notes = ParseMusicString("O2 L8 CCDDFD L4 GGAFG");
  const double expected[] = {130.81, 130.81, 146.83, 146.83, 174.61, 146.83,
                             196.00, 196.00, 220.00, 174.61, 196.00};
  ASSERT_EQ(notes.size(), 11u);
  for (size_t i = 0; i < notes.size(); ++i) {
    EXPECT_NEAR(notes[i].frequency, expected[i], 0.01) << i;
    const double length = i < 6 ? 0.25 : 0.5;
    EXPECT_DOUBLE_EQ(notes[i].sounding, length * 7 / 8) << i;
    EXPECT_DOUBLE_EQ(notes[i].silent, length / 8) << i;
  }
}

TEST(Music, StartsAtOctaveFourAndQuarterNotesAndReadsTheRestOfTheNotation) {
  // The octave starts at 4, so A is 880 Hz. P4 is a rest at the old tempo. T240 doubles the tempo,
  // so a quarter lasts 0.25 s and the dot makes it 1.5 times as long. After > and then << the
  // octave is 3, and B- is step 10 of that octave.
  const std::vector<Note> notes = ParseMusicString("A  C#8 P4 T240 >A. <<B-");
  ASSERT_EQ(notes.size(), 5u);
  EXPECT_NEAR(notes[0].frequency, 880.0, 0.01);
  EXPECT_DOUBLE_EQ(notes[0].sounding + notes[0].silent, 0.5);
  EXPECT_NEAR(notes[1].frequency, NoteFrequency(4, 1), 1e-9);
  EXPECT_DOUBLE_EQ(notes[1].sounding + notes[1].silent, 0.25);
  EXPECT_EQ(notes[2].frequency, 0);                                   // a rest
  EXPECT_DOUBLE_EQ(notes[3].sounding + notes[3].silent, 0.25 * 1.5);  // dotted, at the faster tempo
  EXPECT_NEAR(notes[4].frequency, NoteFrequency(3, 10), 1e-9);
}

TEST(Music, NothingUnderstoodIsNoNote) {
  EXPECT_TRUE(ParseMusicString("").empty());
  EXPECT_TRUE(ParseMusicString("  xyz!  O9 L0").empty());
}

TEST(Sound, TonesQueueSoASequenceTakesTheSumOfItsDurations) {
  Harness h;
  // Durations are in clock ticks. Each call waits only until its own tone can start, so the third
  // one returns after the first two, at 0.4 ticks.
  for (int i = 0; i < 3; ++i) h.console.Tone(700, 0.2);
  // The third tone had to wait for the first two; the game goes on while the third sounds.
  EXPECT_NEAR(h.frontend.now(), 0.4 / kTicksPerSecond, 1e-12);
  h.console.Tone(300, 0.2);
  EXPECT_NEAR(h.frontend.now(), 0.6 / kTicksPerSecond, 1e-12);
  EXPECT_EQ(h.sounds,
            (std::vector<std::string>{"tone 700 0.2", "tone 700 0.2", "tone 700 0.2", "tone 300 0.2"}));
}

TEST(Sound, ATuneIsLoggedOnceAndReturnsWhenItsLastNoteBegins) {
  Harness h;
  // The tune is logged as one entry. The call returns when its eleventh note begins: 6 × 0.25 + 4
  // × 0.5 = 3.5 s.
  h.console.PlayTune("O2 L8 CCDDFD L4 GGAFG");
  EXPECT_EQ(h.sounds, (std::vector<std::string>{"tune O2 L8 CCDDFD L4 GGAFG"}));
  EXPECT_NEAR(h.frontend.now(), 6 * 0.25 + 4 * 0.5, 1e-9);
}

TEST(Sound, ABlindConsoleMakesNoSoundAndTakesNoTime) {
  Harness h;
  h.console.SetBlind(true);
  h.console.Tone(1000, 5);
  h.console.Pause(2000);
  EXPECT_TRUE(h.sounds.empty());
  EXPECT_EQ(h.frontend.now(), 0);
}

TEST(Sound, APauseTakesStepsTimesThePace) {
  Harness h;
  // 2000 steps at 250 µs each take 0.5 s, and that time passes as one shown frame.
  h.console.SetPace(250e-6);
  h.console.Pause(2000);
  EXPECT_NEAR(h.frontend.now(), 0.5, 1e-12);
  EXPECT_EQ(h.frontend.frames(), 1);
}

}  // namespace
}  // namespace wren
