// The baked-in console fonts: every character of the code page has a glyph of its own in both cell
// sizes, and every box-drawing character has the arms its Unicode name gives it, single or double.
#include "platform/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace wren {
namespace {

// The code point of one code page 437 byte, as iconv gives it (0 for the control codes).
char32_t CodePoint(int byte) {
  const std::string utf8 = Cp437ToUtf8(std::string(1, static_cast<char>(byte)));
  const auto* u = reinterpret_cast<const unsigned char*>(utf8.data());
  if (byte < 32 || byte == 127) return 0;
  if (u[0] < 0x80) return u[0];
  if (u[0] < 0xE0) return ((u[0] & 0x1F) << 6) | (u[1] & 0x3F);
  return ((u[0] & 0x0F) << 12) | ((u[1] & 0x3F) << 6) | (u[2] & 0x3F);
}

// Unicode's names of the box-drawing characters, from the Unicode data files (unicode-data).
std::map<char32_t, std::string> BoxDrawingNames() {
  std::map<char32_t, std::string> names;
  std::ifstream in("/usr/share/unicode/UnicodeData.txt");
  std::string line;
  while (std::getline(in, line)) {
    const size_t semicolon = line.find(';');
    const char32_t code = static_cast<char32_t>(std::stoul(line.substr(0, semicolon), nullptr, 16));
    if (code < 0x2500 || code > 0x257F) continue;
    names[code] = line.substr(semicolon + 1, line.find(';', semicolon + 1) - semicolon - 1);
  }
  return names;
}

enum Arm { kUp, kDown, kLeft, kRight };
using Arms = std::array<int, 4>;  // lines per arm: 0 none, 1 single, 2 double

// "BOX DRAWINGS DOWN SINGLE AND LEFT DOUBLE", "BOX DRAWINGS LIGHT VERTICAL AND HORIZONTAL",
// "BOX DRAWINGS DOUBLE UP AND RIGHT": a weight before the parts holds for all of them, a weight
// after a part for that part.
Arms ArmsOfName(const std::string& name) {
  Arms arms{};
  std::istringstream words(name.substr(std::string("BOX DRAWINGS ").size()));
  std::string word;
  int all = 0;
  std::vector<Arm> part;
  auto weigh = [&](int lines) {
    for (Arm a : part) arms[a] = lines;
    part.clear();
  };
  while (words >> word) {
    const int lines = word == "LIGHT" || word == "SINGLE" ? 1 : word == "DOUBLE" ? 2 : 0;
    if (lines != 0) {
      if (part.empty()) {
        all = lines;
      } else {
        weigh(lines);
      }
    } else if (word == "AND") {
      if (!part.empty() && all != 0) weigh(all);
    } else if (word == "UP" || word == "DOWN" || word == "LEFT" || word == "RIGHT") {
      part.push_back(word == "UP" ? kUp : word == "DOWN" ? kDown : word == "LEFT" ? kLeft : kRight);
    } else if (word == "VERTICAL" || word == "HORIZONTAL") {
      part.push_back(word == "VERTICAL" ? kUp : kLeft);
      part.push_back(word == "VERTICAL" ? kDown : kRight);
    } else {
      ADD_FAILURE() << "unexpected word in " << name << ": " << word;
    }
  }
  if (!part.empty()) weigh(all);
  return arms;
}

// Runs of set pixels along each edge of the glyph: an arm crosses its edge once per line.
template <size_t Height>
Arms ArmsOfGlyph(const unsigned char (&glyph)[Height]) {
  auto runs = [](const std::vector<bool>& pixels) {
    int count = 0;
    for (size_t i = 0; i < pixels.size(); ++i) count += pixels[i] && (i == 0 || !pixels[i - 1]);
    return count;
  };
  std::vector<bool> top, bottom, left, right;
  for (int x = 0; x < 8; ++x) {
    top.push_back(glyph[0] & (0x80 >> x));
    bottom.push_back(glyph[Height - 1] & (0x80 >> x));
  }
  for (size_t y = 0; y < Height; ++y) {
    left.push_back(glyph[y] & 0x80);
    right.push_back(glyph[y] & 0x01);
  }
  return {runs(top), runs(bottom), runs(left), runs(right)};
}

std::string Describe(const Arms& arms) {
  const char* names[] = {"up", "down", "left", "right"};
  std::string text;
  for (int a = 0; a < 4; ++a) {
    if (arms[a]) text += std::string(names[a]) + (arms[a] == 1 ? " single " : " double ");
  }
  return text;
}

TEST(Font, BoxDrawingCharactersHaveTheArmsTheirNamesGiveThem) {
  const auto names = BoxDrawingNames();
  ASSERT_EQ(names.size(), 128u) << "the Unicode data files (unicode-data) are missing";
  int checked = 0, doubles = 0;
  for (int byte = 128; byte < 256; ++byte) {
    const char32_t code = CodePoint(byte);
    if (!names.count(code)) continue;
    const Arms expected = ArmsOfName(names.at(code));
    ++checked;
    doubles += std::count(expected.begin(), expected.end(), 2) > 0;
    EXPECT_EQ(Describe(ArmsOfGlyph(font::kGlyphs8[byte])), Describe(expected))
        << "8x8 glyph of byte " << byte << ", " << names.at(code);
    EXPECT_EQ(Describe(ArmsOfGlyph(font::kGlyphs16[byte])), Describe(expected))
        << "8x16 glyph of byte " << byte << ", " << names.at(code);
  }
  // The 40 box-drawing characters of the code page, 29 of them with double lines.
  EXPECT_EQ(checked, 40);
  EXPECT_EQ(doubles, 29);
}

TEST(Font, ReadingTheNamesFindsSingleDoubleAndMixedArms) {
  // The name parser above is what the glyphs are held to, so it is checked on each form of name.
  EXPECT_EQ(Describe(ArmsOfName("BOX DRAWINGS LIGHT VERTICAL")), "up single down single ");
  EXPECT_EQ(Describe(ArmsOfName("BOX DRAWINGS DOUBLE UP AND RIGHT")), "up double right double ");
  EXPECT_EQ(Describe(ArmsOfName("BOX DRAWINGS VERTICAL SINGLE AND HORIZONTAL DOUBLE")),
            "up single down single left double right double ");
  EXPECT_EQ(Describe(ArmsOfName("BOX DRAWINGS UP DOUBLE AND LEFT SINGLE")), "up double left single ");
}

TEST(Font, EveryCharacterHasAGlyphOfItsOwnInBothSizes) {
  // Only the blank and the no-break space look alike; the control codes draw nothing.
  auto check = [](auto& glyphs, const char* size) {
    std::map<std::vector<unsigned char>, int> seen;
    for (int byte = 0; byte < 256; ++byte) {
      const std::vector<unsigned char> rows(std::begin(glyphs[byte]), std::end(glyphs[byte]));
      const bool blank = std::all_of(rows.begin(), rows.end(), [](unsigned char r) { return r == 0; });
      const char32_t code = CodePoint(byte);
      if (code == 0) {
        EXPECT_TRUE(blank) << size << " control code " << byte;
        continue;
      }
      EXPECT_EQ(blank, code == 0x20 || code == 0xA0) << size << " byte " << byte;
      if (blank) continue;
      auto [it, fresh] = seen.emplace(rows, byte);
      EXPECT_TRUE(fresh) << size << " bytes " << it->second << " and " << byte << " share a glyph";
    }
  };
  check(font::kGlyphs8, "8x8");
  check(font::kGlyphs16, "8x16");
}

}  // namespace
}  // namespace wren
