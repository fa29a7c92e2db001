#include "frontends/terminal/too_small.h"

#include <algorithm>
#include <sstream>

namespace wren {

namespace {

// Joins the words of a size ("80 x 25") so that no line ends inside it.
constexpr char kUnbroken = '\x01';

std::string SizeText(int columns, int rows) {
  return std::to_string(columns) + kUnbroken + "x" + kUnbroken + std::to_string(rows);
}

// Adds `sentence` to `lines`, wrapped at blanks to `width`.
void Wrap(const std::string& sentence, size_t width, std::vector<std::string>& lines) {
  std::istringstream words(sentence);
  std::string word, line;
  while (words >> word) {
    if (word.size() > width) word.resize(width);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
}

}  // namespace

std::vector<std::string> TooSmallLines(int columns, int rows, int needed_columns, int needed_rows) {
  std::vector<std::string> lines;
  if (columns < 1 || rows < 1) return lines;
  const std::string sentences[] = {
      "The terminal is too small for the game.",
      "It needs " + SizeText(needed_columns, needed_rows) + " characters and has " + SizeText(columns, rows) +
          ".",
      "Make it larger and the game goes on.",
      "(Ctrl-C ends the game.)",
  };
  for (const std::string& sentence : sentences) Wrap(sentence, static_cast<size_t>(columns), lines);
  if (lines.size() > static_cast<size_t>(rows)) lines.resize(static_cast<size_t>(rows));
  for (std::string& line : lines) {
    std::replace(line.begin(), line.end(), kUnbroken, ' ');
    // A size cut short at the row's end may end in a blank.
    while (!line.empty() && line.back() == ' ') line.pop_back();
  }
  return lines;
}

}  // namespace wren
