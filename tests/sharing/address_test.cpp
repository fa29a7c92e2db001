// Key scripts in a page's address: every byte survives the way into a link and back.
#include "sharing/address.h"

#include <gtest/gtest.h>

#include "platform/key_script.h"

namespace wren {
namespace {

TEST(Address, EveryByteSurvivesEncodingAndDecoding) {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  const std::string link = PercentEncode(bytes);
  EXPECT_EQ(link.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%"),
            std::string::npos)
      << link;
  EXPECT_EQ(PercentDecode(link), bytes);
}

TEST(Address, AReplayInALinkReadsAsTheRecording) {
  const KeyScript script =
      ReadKeyScript(PercentDecode("%23wren-golf-replay%20clock%3D12%3A00%3A00%0AxN%0A1%0A%00%48q"));
  ASSERT_TRUE(script.clock.has_value());
  EXPECT_EQ(*script.clock, "12:00:00");
  ASSERT_EQ(script.keys.size(), 7u);
  EXPECT_EQ(script.keys[0].character, 'x');
  EXPECT_EQ(script.keys[2].character, kEnter);
  EXPECT_EQ(script.keys[5].character, 0);
  EXPECT_EQ(script.keys[5].scan, 0x48);
  EXPECT_EQ(script.keys[6].character, 'q');
  // The hole files' fingerprints need no escapes: a link grows by only 17 characters a file.
  EXPECT_EQ(
      PercentEncode(ReplayHeader("12:00:00", HoleFingerprints{0x85944171f73967e8u, std::nullopt}) + "xN\n"),
      "%23wren-golf-replay%20format%3D2%20clock%3D12%3A00%3A00%20holes%3D85944171f73967e8.-%0AxN%0A");
}

TEST(Address, WhatIsNotAnEscapeStaysAsItIs) {
  EXPECT_EQ(PercentDecode("a%2cb%2C"), "a,b,");
  EXPECT_EQ(PercentDecode("100%"), "100%");
  EXPECT_EQ(PercentDecode("%4"), "%4");
  EXPECT_EQ(PercentDecode("%zz%4g"), "%zz%4g");
  EXPECT_EQ(PercentDecode("a+b c"), "a+b c");
}

}  // namespace
}  // namespace wren
