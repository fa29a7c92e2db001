/*
 * Builds the text of test hole files and writes a 36-hole course of them, gives the keys that play
 * one such hole, and checks that score board bytes keep the line form the game reads back.
 * FixtureHole makes each file's text, WriteFixtureCourse saves one file per number, and
 * ScoreBoardFault inspects bytes a test read after the game wrote them.
 */
#include "support/fixture_course.h"

#include <fstream>

namespace wren::test {

std::string FixtureHole(int number) {
  // The extra wall's row and the slope's row follow the number so the holes differ: hole 3 gets
  // rows 13 and 12, hole 16 gets rows 11 and 11.
  const int side_row = 10 + number % 15;
  const int slope_row = 9 + number % 7;
  std::string hole = std::to_string(number) + ",2,20,8,1,20,20\r\n";
  hole += "H,5,35,3\r\nH,35,5,30\r\nV,3,30,5\r\nV,30,3,35\r\n";
  hole += "H,24,32," + std::to_string(side_row) + "\r\n";
  hole += "D,8,14,1," + std::to_string(slope_row) + ",1\r\n";
  // Every third hole gets a second slope line as well.
  if (number % 3 == 0) hole += "D,16,10,-1,22,1\r\n";
  return hole + "\x1a";
}

void WriteFixtureCourse(const std::filesystem::path& directory) {
  for (int n = 1; n <= 36; ++n) {
    // Binary mode keeps the CR LF line ends byte for byte on any host.
    std::ofstream out(directory / ("HOLE" + std::to_string(n) + ".DAT"), std::ios::binary);
    out << FixtureHole(n);
  }
}

std::string FixtureHoleKeys(int players) {
  // Two players give "11x".
  return std::string(static_cast<size_t>(players), '1') + "x";
}

std::string ScoreBoardFault(const std::string& bytes) {
  // Bytes after the first end-of-text byte are never looked at, and with no lines before it the
  // result is "".
  const size_t end = bytes.find('\x1a');
  if (end == std::string::npos) return "no end-of-text byte";
  size_t pos = 0;
  int line = 1;
  for (; pos < end; ++line) {
    const size_t line_end = bytes.find("\r\n", pos);
    if (line_end == std::string::npos || line_end > end)
      return "line " + std::to_string(line) + " has no line end";
    const std::string text = bytes.substr(pos, line_end - pos);
    const size_t comma = text.find(',');
    const std::string where = "line " + std::to_string(line) + " (" + text + ")";
    if (!text.empty() && text[0] == '"') {
      // A quoted name runs to its closing quote and may hold commas.
      const size_t close = text.find('"', 1);
      // The first comma at or after the closing quote must come right after it.
      if (close == std::string::npos || text.find(',', close) != close + 1)
        return where + ": bad quoted name";
      if (text.find(',', close + 2) != std::string::npos) return where + ": more than one score";
    } else {
      if (comma == std::string::npos) return where + ": no comma";
      if (text.find(',', comma + 1) != std::string::npos) return where + ": more than one comma";
    }
    // The score is whatever follows the last comma: " 72 " passes, as it has at least three
    // characters, a leading blank or minus, a trailing blank, and only digits, '.', 'E', '+' or
    // '-' between.
    const std::string score = text.substr(text.rfind(',') + 1);
    if (score.size() < 3 || score.back() != ' ' || (score[0] != ' ' && score[0] != '-'))
      return where + ": the score is not written as a number";
    for (size_t i = 1; i + 1 < score.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(score[i])) && score[i] != '.' && score[i] != 'E' &&
          score[i] != '+' && score[i] != '-')
        return where + ": the score is not written as a number";
    }
    pos = line_end + 2;
  }
  return "";
}

}  // namespace wren::test
