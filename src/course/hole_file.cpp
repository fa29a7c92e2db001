#include "course/hole_file.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "course/course_grid.h"
#include "platform/failure.h"
#include "platform/numbers.h"
#include "platform/visible_bytes.h"

namespace wren {

namespace {

// The largest whole number a game number (single precision) holds exactly.
constexpr double kLargestWhole = 16777216;
// The field on which the ball can lie: the tee and the cup must be on it.
constexpr double kFieldFirst = 1, kFieldLast = kGridSize - 1;

// A whole number as a message shows it: "41", "-1".
std::string Whole(double value) {
  const std::string text = NumberText(value);
  return text[0] == ' ' ? text.substr(1) : text;
}

// The part of the file being read, for the messages about it.
struct Part {
  std::string_view what;  // "the header", "an \"H\" record"
  int line;               // where it starts
  int count;              // how many numbers it has
};

// Reads one hole file with the console's item rules. The game trusts good files, but whatever
// could crash it, hang it or write outside the grid ends it with a message naming the line.
class HoleReader {
 public:
  explicit HoleReader(Game& g) : g_(g), c_(g.console) {}

  [[noreturn]] void Fail(int line, const std::string& fault) {
    c_.Close();
    throw GameFailure(g_.HoleFileName + " line " + std::to_string(line) + ": " + fault);
  }

  // The k-th number (counting from 0) of `part`, which must be written as a whole number.
  float Number(const Part& part, int k, std::string_view field) {
    if (c_.file().OnlyBlanksLeft()) {
      const int line = k == 0 ? part.line : c_.file().item_line();
      Fail(line, "the file ends inside " + std::string(part.what) + ", after " + std::to_string(k) +
                     " of its " + std::to_string(part.count) + " numbers");
    }
    const double value = c_.ReadNumber();
    const std::string& text = c_.file().item_text();
    const std::string where = " (" + std::string(field) + " in " + std::string(part.what) + ")";
    const int line = c_.file().item_line();
    if (!IsNumberText(text)) Fail(line, Quoted(text) + " is not a number" + where);
    if (value != std::floor(value)) Fail(line, Quoted(text) + " is not a whole number" + where);
    if (std::fabs(value) > kLargestWhole) {
      Fail(line, Quoted(text) + " is too large" + where + "; numbers run from -16777216 to 16777216");
    }
    return static_cast<float>(value);
  }

  // A record's type, or "" at the end of the file. Empty lines and blanks after the last record
  // end the file too: the original read them as an empty record type and passed over it.
  std::string RecordType(int& line) {
    if (c_.file().OnlyBlanksLeft()) return "";
    std::string type = c_.ReadText();
    line = c_.file().item_line();
    if (type.empty()) Fail(line, "an empty item where a record (\"H\", \"V\" or \"D\") should start");
    if (type != "H" && type != "V" && type != "D") {
      Fail(line, Quoted(type) + " is not a record type (\"H\", \"V\" or \"D\")");
    }
    return type;
  }

  void CheckCell(int line, double x, double y) {
    if (x < 0 || x >= kGridSize || y < 0 || y >= kGridSize) {
      Fail(line, "cell (" + Whole(x) + ", " + Whole(y) + ") is outside the 40 x 40 course");
    }
  }

 private:
  // A number item as the console reads it: a sign, digits with an optional point, an optional
  // exponent. Anything else (a word, an empty item, a hexadecimal one) would silently read as
  // some other number.
  static bool IsNumberText(std::string_view text) {
    size_t i = 0;
    auto digits = [&] {
      const size_t start = i;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
      return i - start;
    };
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    size_t count = digits();
    if (i < text.size() && text[i] == '.') {
      ++i;
      count += digits();
    }
    if (count == 0) return false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
      ++i;
      if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
      digits();
    }
    return i == text.size();
  }

  // At most 20 bytes of the item, odd ones written out: a file can hold any bytes, and neither a
  // NUL nor a terminal's escape sequence may reach the message as it stands.
  static std::string Quoted(std::string_view text) {
    constexpr size_t kLongest = 20;
    if (text.size() > kLongest) return "\"" + VisibleBytes(text.substr(0, kLongest)) + "...\"";
    return "\"" + VisibleBytes(text) + "\"";
  }

  Game& g_;
  Console& c_;
};

bool OnField(double value) {
  return value >= kFieldFirst && value <= kFieldLast;
}

// The header's values must give a hole that can be played: a par the par table holds, a cup the
// ball can reach and a tee whose every cell the ball may be put on lies on the field.
void CheckHeader(HoleReader& reader, const std::array<int, 7>& lines, Game& g) {
  if (g.HeaderPar < -32768 || g.HeaderPar > 32767) {
    reader.Fail(lines[1],
                "the par " + Whole(g.HeaderPar) + " is beyond what the score card holds (-32768 to 32767)");
  }
  if (!StatusLineFits(g.HoleReference, g.HeaderPar)) {
    reader.Fail(lines[0], "the reference number " + Whole(g.HoleReference) + " and the par " +
                              Whole(g.HeaderPar) +
                              " make the status line longer than the course's 40 columns");
  }
  if (!OnField(g.HeaderCupX) || !OnField(g.HeaderCupY)) {
    reader.Fail(lines[2], "the cup (" + Whole(g.HeaderCupX) + ", " + Whole(g.HeaderCupY) +
                              ") is not on the field, columns and rows 1 to 39");
  }
  // The ball starts on column floor(random() x TeeWidth) + TeeLeft, 0 <= random() < 1.
  double first = g.TeeLeft, last = g.TeeLeft;
  if (g.TeeWidth > 0) last = g.TeeLeft + g.TeeWidth - 1;
  if (g.TeeWidth < 0) first = g.TeeLeft + g.TeeWidth, last = g.TeeLeft - 1;
  if (!OnField(first) || !OnField(last) || !OnField(g.TeeRow)) {
    reader.Fail(lines[4], "the tee (columns " + Whole(first) + " to " + Whole(last) + " of row " +
                              Whole(g.TeeRow) + ") is not on the field, columns and rows 1 to 39");
  }
}

// Every cell of a "D" record's run, before any of it is drawn.
void CheckDiagonalRun(HoleReader& reader, int line, const Game& g) {
  if (g.StepX == 0) reader.Fail(line, "the \"D\" record's column step is 0, so its run would never end");
  double x = g.FromX, y = g.StartY;
  // Each cell moves at least one column, and the first cell off the grid ends the check.
  while (g.StepX < 0 ? x >= g.ToX : x <= g.ToX) {
    y += g.StepY;
    reader.CheckCell(line, x, y);
    x += g.StepX;
  }
}

}  // namespace

bool StatusLineFits(double reference, double par) {
  const size_t status_line = std::string("HOLE # 18     PAR   REFERENCE #").size() + NumberText(par).size() +
                             NumberText(reference).size() + 2;
  return status_line <= kGridSize;
}

std::string HoleFileNameOf(int number) {
  return "HOLE" + NumberText(number).substr(1) + ".DAT";
}

void LoadHole(Game& g) {
  g.HoleFileName = HoleFileNameOf(g.HoleOrder[static_cast<size_t>(Round(g.HoleNumber))]);
  ReadHoleFile(g);
  g.HolePar[static_cast<size_t>(Round(g.HoleNumber))] = static_cast<int16_t>(Round(g.HeaderPar));
  g.CupX = g.HeaderCupX;
  g.CupY = g.HeaderCupY;
  g.CurrentPar = g.HeaderPar;
}

void ReadHoleFile(Game& g) {
  Console& c = g.console;
  c.Open(g.HoleFileName, FileMode::Input);
  HoleReader reader(g);

  static constexpr std::string_view kHeaderNames[] = {
      "HoleReference", "HeaderPar", "HeaderCupX", "HeaderCupY", "TeeWidth", "TeeLeft", "TeeRow"};
  float* header[] = {&g.HoleReference, &g.HeaderPar, &g.HeaderCupX, &g.HeaderCupY,
                     &g.TeeWidth,      &g.TeeLeft,   &g.TeeRow};
  const Part header_part{"the header", 1, 7};
  std::array<int, 7> lines{};
  for (int k = 0; k < 7; ++k) {
    *header[k] = reader.Number(header_part, k, kHeaderNames[k]);
    lines[static_cast<size_t>(k)] = c.file().item_line();
  }
  CheckHeader(reader, lines, g);

  g.DrawColour = 3;
  int line = 0;
  for (;;) {
    g.RecordType = reader.RecordType(line);
    if (g.RecordType.empty()) break;
    if (g.RecordType == "H") {
      const Part part{"an \"H\" record", line, 3};
      g.FromX = reader.Number(part, 0, "FromX");
      g.ToX = reader.Number(part, 1, "ToX");
      g.AtY = reader.Number(part, 2, "AtY");
      reader.CheckCell(line, g.FromX, g.AtY);
      reader.CheckCell(line, g.ToX, g.AtY);
      DrawHorizontalRun(g);
    } else if (g.RecordType == "V") {
      const Part part{"a \"V\" record", line, 3};
      g.FromY = reader.Number(part, 0, "FromY");
      g.ToY = reader.Number(part, 1, "ToY");
      g.AtX = reader.Number(part, 2, "AtX");
      reader.CheckCell(line, g.AtX, g.FromY);
      reader.CheckCell(line, g.AtX, g.ToY);
      DrawVerticalRun(g);
    } else {
      const Part part{"a \"D\" record", line, 5};
      g.FromX = reader.Number(part, 0, "FromX");
      g.ToX = reader.Number(part, 1, "ToX");
      g.StepX = reader.Number(part, 2, "StepX");
      g.StartY = reader.Number(part, 3, "StartY");
      g.StepY = reader.Number(part, 4, "StepY");
      CheckDiagonalRun(reader, line, g);
      DrawDiagonalRun(g);
    }
  }
  c.Close();
}

}  // namespace wren
