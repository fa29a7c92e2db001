// Links that carry a hole or a course: every shipped hole and both courses come back byte for byte,
// short enough for any browser, and a link that is not one of the game's is told in plain words.
#include "sharing/hole_links.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "host/zlib_compression.h"
#include "sharing/base64url.h"
#include "support/harness.h"

namespace wren {
namespace {

// The holes come from the source tree's courses folder, so these tests check the files that ship.
const std::filesystem::path kCourses = std::filesystem::path(WREN_SOURCE_DIR) / "courses";
const std::string kPage = "http://127.0.0.1:8000/";

// Hole n is read from HOLEn.DAT.
std::string ShippedHole(int number) {
  return test::TempDir::ReadFile(kCourses / ("HOLE" + std::to_string(number) + ".DAT"));
}

// Course 1 is holes 1 to 18 and course 2 is holes 19 to 36; for example, course 2, n = 1 gives
// hole 19.
std::vector<std::string> ShippedCourse(int course) {
  std::vector<std::string> holes;
  for (int n = 1; n <= 18; ++n) holes.push_back(ShippedHole(18 * (course - 1) + n));
  return holes;
}

// Gives the message when ReadFragment returns a string, and an empty string when it returns holes,
// so a fragment that reads cleanly fails any starts-with check below.
std::string FaultOf(std::string_view fragment) {
  const auto read = ReadFragment(fragment, ZlibCompression());
  return std::holds_alternative<std::string>(read) ? std::get<std::string>(read) : "";
}

TEST(Base64Url, RoundTripsEveryLengthAndByte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // Lengths 0 to 8 one by one, then every 37th: 45, 82 and so on up to 230. Each is a suffix of
  // the table, so byte 255 is always in it.
  for (size_t length = 0; length <= all.size(); length += length < 8 ? 1 : 37) {
    const std::string bytes = all.substr(all.size() - length);
    const std::string text = Base64UrlEncode(bytes);
    // Only the URL-safe alphabet may appear, with no padding.
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    EXPECT_EQ(Base64UrlDecode(text), bytes) << length;
  }
  // Worked: 0xFB 0xFF is 11111011 11111111. Split into groups of six it gives 62 ('-') and 63
  // ('_'), and the last four bits padded with zeros give 60 ('8').
  EXPECT_EQ(Base64UrlEncode("\xfb\xff"), "-_8");
}

TEST(Base64Url, RefusesWhatNoEncoderWrites) {
  // "A" and "AAAAA" are lengths no encoder produces. '+', '/', '=' and space are outside the
  // alphabet. "AB" and "AAB" leave nonzero bits after their last whole byte.
  for (const char* text : {"A", "AAAAA", "ab+c", "ab/c", "ab=c", "ab c", "AB", "AAB"}) {
    EXPECT_FALSE(Base64UrlDecode(text).has_value()) << text;
  }
}

TEST(HoleLinks, EveryShippedHoleComesBackByteForByteInAShortLink) {
  size_t longest = 0;
  // All 36 shipped holes, both courses.
  for (int n = 1; n <= 36; ++n) {
    const std::string hole = ShippedHole(n);
    const std::string link = LinkTo(kPage, HoleFragment(hole, ZlibCompression()));
    longest = std::max(longest, link.size());
    ASSERT_TRUE(link.starts_with(kPage + "#hole="));
    const auto read = ReadFragment(link.substr(link.find('#') + 1), ZlibCompression());
    ASSERT_TRUE(std::holds_alternative<LinkedHoles>(read)) << n << ": " << std::get<std::string>(read);
    const LinkedHoles& linked = std::get<LinkedHoles>(read);
    EXPECT_FALSE(linked.course);
    EXPECT_EQ(linked.holes, std::vector<std::string>{hole}) << n;
  }
  // The longest single-hole link stays under 200 characters.
  EXPECT_LT(longest, 200u);
}

TEST(HoleLinks, BothShippedCoursesComeBackByteForByteUnderTheLongestLink) {
  for (int course : {1, 2}) {
    const std::vector<std::string> holes = ShippedCourse(course);
    // "#old" checks that LinkTo drops a fragment already on the page address.
    const std::string link = LinkTo(kPage + "#old", CourseFragment(holes, ZlibCompression()));
    EXPECT_TRUE(link.starts_with(kPage + "#course="));
    EXPECT_LT(link.size(), kLongestLink) << "course " << course;
    const auto read = ReadFragment(link.substr(link.find('#') + 1), ZlibCompression());
    ASSERT_TRUE(std::holds_alternative<LinkedHoles>(read)) << std::get<std::string>(read);
    EXPECT_TRUE(std::get<LinkedHoles>(read).course);
    EXPECT_EQ(std::get<LinkedHoles>(read).holes, holes);
  }
}

TEST(HoleLinks, HostileLinksEachGetTheirMessage) {
  const Compression zlib = ZlibCompression();
  const std::string good = HoleFragment(ShippedHole(1), zlib);
  std::vector<std::string> seventeen = ShippedCourse(1);
  // One hole short of a course.
  seventeen.pop_back();
  struct Case {
    std::string fragment;
    std::string message_start;
  };
  // In order: no known key; an empty hole; a character outside the alphabet; a length no encoder
  // writes; half a good fragment; valid text that is not compressed; one byte more than
  // kLongestLinkedHole; text too long to read at all; hole text the hole reader refuses, reported
  // with the file name and line; 17 holes; and two course payloads that differ in their first
  // byte.
  const Case cases[] = {
      {"", "This address holds no hole and no course"},
      {"replay=abc", "This address holds no hole and no course"},
      {"hole=", "The hole link is empty"},
      {"hole=AAA*AAA", "The hole link is damaged"},
      {"hole=A", "The hole link is damaged"},
      {good.substr(0, good.size() / 2 + 1), "The hole link is cut short or damaged"},
      {"hole=" + Base64UrlEncode("not deflate at all, only words"), "The hole link is cut short or damaged"},
      {"hole=" + Base64UrlEncode(zlib.compress(std::string(kLongestLinkedHole + 1, ' '))),
       "The hole link is cut short or damaged, or holds more than a hole can"},
      {"hole=" + std::string(70000, 'A'), "The hole link is far too long"},
      {HoleFragment("1,2,3", zlib),
       "The hole link holds a hole the game cannot play: HOLE1.DAT line 1: the file "
       "ends inside the header"},
      {HoleFragment("1,3,20,5,3,19,35\r\nH,1,41,1\r\n", zlib),
       "The hole link holds a hole the game cannot play: HOLE1.DAT line 2: cell (41, 1) is outside"},
      {CourseFragment(seventeen, zlib), "The course link holds 17 holes, not 18."},
      {"course=" + Base64UrlEncode(zlib.compress("\x02whatever")),
       "The course link was made by a later version"},
      {"course=" + Base64UrlEncode(zlib.compress(std::string("\x01\x7f", 2) + "short")),
       "The course link is damaged: its holes do not fit together."},
  };
  for (const Case& c : cases) {
    const std::string fault = FaultOf(c.fragment);
    // rfind with position 0 only matches at the start, so this is a starts-with test.
    EXPECT_EQ(fault.rfind(c.message_start, 0), 0u) << c.fragment.substr(0, 60) << " gave: " << fault;
  }
}

TEST(HoleLinks, APageAddressKeepsNothingAfterItsHash) {
  EXPECT_EQ(LinkTo("https://example.org/golf/", "hole=x"), "https://example.org/golf/#hole=x");
  // Whatever followed the page's own '#' is replaced, not kept.
  EXPECT_EQ(LinkTo("https://example.org/golf/#course=y", "hole=x"), "https://example.org/golf/#hole=x");
}

}  // namespace
}  // namespace wren
