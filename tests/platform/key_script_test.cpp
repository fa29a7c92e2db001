#include "platform/key_script.h"

#include <gtest/gtest.h>

#include "host/key_files.h"
#include "support/harness.h"

namespace wren {
namespace {

bool SameKeys(const std::vector<Key>& a, const std::vector<Key>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].character != b[i].character || a[i].scan != b[i].scan) return false;
  }
  return true;
}

TEST(KeyScript, LineEndsAreEnterAndAZeroByteIntroducesAScanCode) {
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
    auto recording = KeyRecording::Create(path, "12:34:56", error);
    ASSERT_TRUE(recording) << error;
    for (const Key& key : typed) recording->Add(key);
  }
  const KeyScript script = ReadKeyScript(dir.Read("game.keys"));
  EXPECT_EQ(script.clock, "12:34:56");
  EXPECT_TRUE(SameKeys(script.keys, typed));
}

TEST(KeyScript, APlainScriptHasNoClock) {
  EXPECT_FALSE(ReadKeyScript("#wren is not a header\n").clock);
  EXPECT_EQ(ReadKeyScript("#wren is not a header\n").keys.size(), 22u);
}

TEST(KeyScript, ARecordingThatCannotBeCreatedSaysWhy) {
  std::string error;
  EXPECT_FALSE(KeyRecording::Create("/no/such/dir/game.keys", "00:00:00", error));
  EXPECT_NE(error.find("/no/such/dir/game.keys"), std::string::npos);
}

}  // namespace
}  // namespace wren
