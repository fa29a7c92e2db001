/*
 * These tests cover how a key script's bytes become keys, how a recording's header line is written
 * and read, and how the 64-bit fingerprints are computed and written as text. ParseKeyScript reads
 * bare keys. ReadKeyScript also splits off an optional first header line into format, clock, hole
 * fingerprints and a fault text, and the keys after it are read whatever the header says.
 * KeyRecording::Create writes the header made by ReplayHeader and then one entry per Add. The
 * round-trip test shows that reading back what it wrote gives the same keys, clock and holes.
 */
#include "platform/key_script.h"

#include <gtest/gtest.h>

#include "host/key_files.h"
#include "platform/fingerprint.h"
#include "support/harness.h"

namespace wren {
namespace {

// Three hole entries with the middle one absent: in the header each present entry becomes 16
// lowercase hex digits (42 gives 000000000000002a), an absent one becomes "-", and the entries are
// joined by dots.
const HoleFingerprints kHoles = {0xcbf29ce484222325u, std::nullopt, 42};

bool SameKeys(const std::vector<Key>& a, const std::vector<Key>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].character != b[i].character || a[i].scan != b[i].scan) return false;
  }
  return true;
}

TEST(KeyScript, LineEndsAreEnterAndAZeroByteIntroducesAScanCode) {
  // The nine bytes give seven keys: "\r\n" counts as a single Enter, a lone "\n" or "\r" is an
  // Enter each, and the zero byte takes the byte after it as a scan code.
  const std::vector<Key> keys = ParseKeyScript(std::string("Y\nN\r\n\r.\0\x3B", 9));
  EXPECT_TRUE(SameKeys(keys, {Key::Char('Y'), Key::Char(kEnter), Key::Char('N'), Key::Char(kEnter),
                              Key::Char(kEnter), Key::Char('.'), Key::Special(0x3B)}));
}

TEST(KeyScript, ARecordingReadsBackAsTheSameKeysAndClock) {
  test::TempDir dir;
  const std::string path = (dir.path() / "game.keys").string();
  const std::vector<Key> typed = {Key::Char('x'),        Key::Char(kEnter), Key::Special(0x48),
                                  Key::Char(kBackspace), Key::Char(','),    Key::Char(0x82)};
  std::string error;
  {
    auto recording = KeyRecording::Create(path, ReplayHeader("12:34:56", kHoles), error);
    ASSERT_TRUE(recording) << error;
    for (const Key& key : typed) recording->Add(key);
  }
  const KeyScript script = ReadKeyScript(dir.Read("game.keys"));
  EXPECT_EQ(script.format, kReplayFormat);
  EXPECT_EQ(script.clock, "12:34:56");
  EXPECT_EQ(script.holes, kHoles);
  EXPECT_EQ(script.fault, "");
  EXPECT_TRUE(SameKeys(script.keys, typed));
}

TEST(KeyScript, TheHeaderHoldsItsFormatClockAndHoleFiles) {
  EXPECT_EQ(ReplayHeader("12:34:56", kHoles),
            "#wren-golf-replay format=2 clock=12:34:56 holes=cbf29ce484222325.-.000000000000002a\n");
  EXPECT_EQ(ReplayHeader("12:34:56"), "#wren-golf-replay format=2 clock=12:34:56\n");
}

// The first format's recordings hold only the clock, and still play; fields a reader does not know
// are passed over; a header that cannot be used says why.
TEST(KeyScript, HeadersOfEveryKindReadAsTheySay) {
  // Each case gives the bytes and what ReadKeyScript must find. Without the header, format is 0. A
  // header without "format=" is format 1. An unknown or unreadable format leaves 1 with a fault. A
  // holes list with a malformed entry, such as "12345" or the empty entry in "-..-", reads as
  // absent with a fault, and unknown fields are skipped. In every case the keys after the header
  // are still read.
  struct Case {
    std::string bytes;
    int format;
    std::optional<std::string> clock;
    std::optional<HoleFingerprints> holes;
    std::string fault;
    size_t keys;
  };
  const Case cases[] = {
      {"xN\n", 0, std::nullopt, std::nullopt, "", 3},
      {"#wren-golf-replay clock=12:00:00\nxN\n", 1, "12:00:00", std::nullopt, "", 3},
      {"#wren-golf-replay clock=12:00:00\r\nx", 1, "12:00:00", std::nullopt, "", 1},
      {"#wren-golf-replay clock=", 1, "", std::nullopt, "", 0},
      {"#wren-golf-replay format=2 clock=01:02:03 holes=-\nq", 2, "01:02:03", HoleFingerprints{std::nullopt},
       "", 1},
      {"#wren-golf-replay format=2 clock=01:02:03 colour=green holes=-.- later\nq", 2, "01:02:03",
       HoleFingerprints{std::nullopt, std::nullopt}, "", 1},
      {"#wren-golf-replay format=3 clock=01:02:03\nq", 1, "01:02:03", std::nullopt,
       "it was recorded by a newer version of the game (format 3)", 1},
      {"#wren-golf-replay format=two clock=01:02:03\nq", 1, "01:02:03", std::nullopt,
       "its header's format is not a version number", 1},
      {"#wren-golf-replay format=2 clock=01:02:03 holes=12345\nq", 2, "01:02:03", std::nullopt,
       "its header's list of hole files does not read", 1},
      {"#wren-golf-replay format=2 clock=01:02:03 holes=-..-\nq", 2, "01:02:03", std::nullopt,
       "its header's list of hole files does not read", 1},
  };
  for (const Case& c : cases) {
    const KeyScript script = ReadKeyScript(c.bytes);
    EXPECT_EQ(script.format, c.format) << c.bytes;
    EXPECT_EQ(script.clock, c.clock) << c.bytes;
    EXPECT_EQ(script.holes, c.holes) << c.bytes;
    EXPECT_EQ(script.fault, c.fault) << c.bytes;
    EXPECT_EQ(script.keys.size(), c.keys) << c.bytes;
  }
}

// The 64-bit FNV-1a hash, as published for these texts, and its text both ways.
TEST(Fingerprint, IsTheFnv1aHashOfTheBytes) {
  // Fnv1a64 of the empty text is the same number that kHoles uses as its first entry.
  EXPECT_EQ(Fnv1a64(""), 0xcbf29ce484222325u);
  EXPECT_EQ(Fnv1a64("a"), 0xaf63dc4c8601ec8cu);
  EXPECT_EQ(Fnv1a64("foobar"), 0x85944171f73967e8u);
  EXPECT_EQ(Fnv1a64(std::string("\0\xff", 2)), Fnv1a64(std::string("\0\xff", 2)));
  EXPECT_NE(Fnv1a64(std::string("\0", 1)), Fnv1a64(""));
  EXPECT_EQ(FingerprintText(0x85944171f73967e8u), "85944171f73967e8");
  EXPECT_EQ(FingerprintOfText("85944171F73967E8"), 0x85944171f73967e8u);
  // FingerprintOfText takes upper or lower case but needs exactly 16 hex digits: 15, 17, a non-hex
  // letter, "-" and the empty text all fail.
  for (const char* text : {"", "85944171f73967e", "85944171f73967e80", "85944171f73967eg", "-"}) {
    EXPECT_FALSE(FingerprintOfText(text)) << text;
  }
}

TEST(KeyScript, APlainScriptHasNoClock) {
  // A first line that starts with "#wren" but not with the exact header word is plain keys: its 21
  // characters plus the newline's Enter make 22.
  EXPECT_FALSE(ReadKeyScript("#wren is not a header\n").clock);
  EXPECT_EQ(ReadKeyScript("#wren is not a header\n").keys.size(), 22u);
}

TEST(KeyScript, ARecordingThatCannotBeCreatedSaysWhy) {
  std::string error;
  // Create returns nothing when the file cannot be made, and the error it fills in names the path.
  EXPECT_FALSE(KeyRecording::Create("/no/such/dir/game.keys", ReplayHeader("00:00:00"), error));
  EXPECT_NE(error.find("/no/such/dir/game.keys"), std::string::npos);
}

}  // namespace
}  // namespace wren
