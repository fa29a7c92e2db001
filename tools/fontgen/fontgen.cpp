// Build-time generator: takes VGA console fonts (decompressed PSF1 files) and writes a C++ source
// with one glyph per code page 437 character in both cell sizes. The code page is mapped to Unicode
// by iconv, and each Unicode character is looked up in the fonts' own Unicode tables, the first font
// of a size that has it winning. No 8x8 console font has every character right (the peseta sign,
// the reversed not sign, infinity, intersection and identical to are only in the 8x16 fonts, and a
// few Greek letters wear another character's glyph); such a character's 8x8 glyph is its 8x16 glyph
// with each two rows merged into one. Prints nothing unless something is wrong.
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Psf {
  std::string path;
  int height = 0;
  std::vector<std::vector<uint8_t>> glyphs;
  std::map<uint32_t, int> glyph_of;  // Unicode code point -> glyph index
};

bool LoadPsf1(const std::string& path, Psf& font, std::string& error) {
  font.path = path;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) {
    error = path + ": not a PSF1 console font";
    return false;
  }
  const int mode = data[2];
  font.height = data[3];
  const int count = (mode & 1) ? 512 : 256;
  size_t pos = 4;
  if (data.size() < pos + static_cast<size_t>(count) * font.height) {
    error = path + ": truncated glyph data";
    return false;
  }
  for (int g = 0; g < count; ++g) {
    font.glyphs.emplace_back(data.begin() + pos, data.begin() + pos + font.height);
    pos += font.height;
  }
  if (!(mode & 2)) {
    error = path + ": font has no Unicode table";
    return false;
  }
  int glyph = 0;
  bool in_sequence = false;
  while (pos + 1 < data.size() && glyph < count) {
    const uint32_t value = data[pos] | (data[pos + 1] << 8);
    pos += 2;
    if (value == 0xFFFF) {
      ++glyph;
      in_sequence = false;
    } else if (value == 0xFFFE) {
      in_sequence = true;
    } else if (!in_sequence && !font.glyph_of.count(value)) {
      font.glyph_of[value] = glyph;
    }
  }
  return true;
}

// Unicode code point of each code page 437 byte, as iconv sees it.
std::vector<uint32_t> Cp437ToUnicode() {
  std::vector<uint32_t> result(256, 0);
  iconv_t cd = iconv_open("UTF-32LE", "CP437");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::cerr << "fontgen: iconv has no CP437 conversion\n";
    std::exit(1);
  }
  for (int b = 0; b < 256; ++b) {
    char in = static_cast<char>(b);
    uint8_t out[4] = {0, 0, 0, 0};
    char* inp = &in;
    char* outp = reinterpret_cast<char*>(out);
    size_t inleft = 1, outleft = 4;
    if (iconv(cd, &inp, &inleft, &outp, &outleft) != static_cast<size_t>(-1)) {
      result[b] = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<uint32_t>(out[3]) << 24);
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return result;
}

// Code points below 32 and 127 are control codes to iconv; they stay blank, as the console prints
// no control code as a character.
bool Printable(uint32_t cp) {
  return cp >= 32 && cp != 127;
}

// The glyph of `cp` from the first of `fonts` that has it, or nothing.
const std::vector<uint8_t>* Find(const std::vector<Psf>& fonts, uint32_t cp) {
  for (const Psf& font : fonts) {
    auto it = font.glyph_of.find(cp);
    if (it != font.glyph_of.end()) return &font.glyphs[it->second];
  }
  return nullptr;
}

using Table = std::vector<std::vector<uint8_t>>;  // 256 glyphs of one height

// An 8x8 glyph made from the character's 8x16 glyph, each two rows merged into one.
std::vector<uint8_t> Halved(const std::vector<uint8_t>& tall) {
  std::vector<uint8_t> rows(tall.size() / 2);
  for (size_t r = 0; r < rows.size(); ++r) rows[r] = tall[2 * r] | tall[2 * r + 1];
  return rows;
}

// How unlike two glyphs of one height are: the differing pixels, with the second glyph moved by up
// to one row and one column to suit the first (the 8x8 fonts draw some letters a column left).
int Distance(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int best = 1 << 30;
  const int height = static_cast<int>(a.size());
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      int bits = 0;
      for (int r = 0; r < height; ++r) {
        const int from = r - dy;
        const unsigned row = from >= 0 && from < height ? b[from] : 0;
        const unsigned moved = (dx < 0 ? row << -dx : row >> dx) & 0xFF;
        bits += __builtin_popcount(a[r] ^ moved);
      }
      best = std::min(best, bits);
    }
  }
  return best;
}

bool Build(const std::vector<Psf>& fonts, int height, const std::vector<uint32_t>& unicode,
           const Table* taller, Table& table) {
  table.assign(256, std::vector<uint8_t>(static_cast<size_t>(height), 0));
  std::vector<bool> found(256, false);
  bool complete = true;
  for (int b = 0; b < 256; ++b) {
    const uint32_t cp = unicode[b];
    if (!Printable(cp)) continue;
    if (const auto* glyph = Find(fonts, cp)) {
      table[b] = *glyph;
      found[b] = true;
    } else if (taller) {
      table[b] = Halved((*taller)[b]);
    } else {
      std::cerr << "fontgen: no " << height << "-row font has U+" << std::hex << cp << std::dec
                << " (code page 437 byte " << b << ")\n";
      complete = false;
    }
  }
  if (!taller) return complete;
  // The 8x8 fonts give a few Greek letters the glyph of another character (capital gamma that of
  // a box corner, alpha that of sharp s). Of the characters that share a glyph, the one whose 8x16
  // glyph it resembles most keeps it; the others are made from their 8x16 glyphs.
  for (int b = 0; b < 256; ++b) {
    if (!found[b]) continue;
    int owner = b;
    for (int other = 0; other < 256; ++other) {
      if (other == b || !found[other] || table[other] != table[b]) continue;
      if (Distance(table[b], Halved((*taller)[other])) < Distance(table[b], Halved((*taller)[owner]))) {
        owner = other;
      }
    }
    if (owner != b && table[b] != std::vector<uint8_t>(table[b].size(), 0)) {
      table[b] = Halved((*taller)[b]);
      found[b] = false;
    }
  }
  return complete;
}

void Emit(std::ostream& out, const char* name, const Table& table) {
  out << "extern const unsigned char " << name << "[256][" << table[0].size() << "] = {\n";
  for (const auto& rows : table) {
    out << "  {";
    for (size_t r = 0; r < rows.size(); ++r) out << (r ? "," : "") << static_cast<int>(rows[r]);
    out << "},\n";
  }
  out << "};\n";
}

}  // namespace

int main(int argc, char** argv) {
  // wren-fontgen output.cpp FONT.psf...: each font goes to the table of its height (8 or 16), in the
  // order given.
  constexpr const char* kUsage =
      "usage: wren-fontgen output.cpp FONT.psf...  (8x8 and 8x16 fonts, most wanted first)\n";
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::cout << kUsage << "Bakes the glyphs of VGA console fonts into a C++ source file.\n";
    return 0;
  }
  if (argc < 4) {
    std::cerr << kUsage;
    return 2;
  }
  std::vector<Psf> small, large;
  for (int i = 2; i < argc; ++i) {
    Psf font;
    std::string error;
    if (!LoadPsf1(argv[i], font, error)) {
      std::cerr << "fontgen: " << error << "\n";
      return 1;
    }
    if (font.height == 8) {
      small.push_back(std::move(font));
    } else if (font.height == 16) {
      large.push_back(std::move(font));
    } else {
      std::cerr << "fontgen: " << argv[i] << ": expected an 8x8 or an 8x16 font\n";
      return 1;
    }
  }
  if (small.empty() || large.empty()) {
    std::cerr << "fontgen: needs at least one 8x8 and one 8x16 font\n";
    return 1;
  }
  const auto unicode = Cp437ToUnicode();
  Table glyphs16, glyphs8;
  if (!Build(large, 16, unicode, nullptr, glyphs16) || !Build(small, 8, unicode, &glyphs16, glyphs8))
    return 1;
  std::ostringstream out;
  out << "// Generated by wren-fontgen from the VGA console fonts. Do not edit.\n";
  out << "namespace wren::font {\n";
  Emit(out, "kGlyphs8", glyphs8);
  Emit(out, "kGlyphs16", glyphs16);
  out << "}  // namespace wren::font\n";
  std::ofstream file(argv[1]);
  file << out.str();
  return file ? 0 : 1;
}
