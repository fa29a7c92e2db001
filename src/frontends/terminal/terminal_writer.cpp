#include "frontends/terminal/terminal_writer.h"

#include <algorithm>

namespace wren {

namespace {

// The eight colours of a terminal by their numbers; the bright ones are eight higher.
constexpr int kBlack = 0, kWhite = 7, kBright = 8;

// The period's sixteen colours by the terminal's numbers for them.
struct Numbered {
  uint32_t rgb;
  int number;
};
constexpr Numbered kSixteen[] = {{0x000000, 0},  {0xAA0000, 1},  {0x00AA00, 2},  {0xAA5500, 3},
                                 {0x0000AA, 4},  {0xAA00AA, 5},  {0x00AAAA, 6},  {0xAAAAAA, 7},
                                 {0x555555, 8},  {0xFF5555, 9},  {0x55FF55, 10}, {0xFFFF55, 11},
                                 {0x5555FF, 12}, {0xFF55FF, 13}, {0x55FFFF, 14}, {0xFFFFFF, 15}};

// A colour of the course, by the terminal's number; without bright colours, the dark one of it.
int CourseColour(uint32_t rgb, bool bright) {
  for (const Numbered& n : kSixteen)
    if (n.rgb == rgb) return bright ? n.number : n.number % kBright;
  return kWhite;
}

int ColourOf(Shade shade, bool bright, const Palette& palette) {
  switch (shade) {
    case Shade::Black:
      return kBlack;
    case Shade::Grey:
      return kWhite;
    case Shade::White:
    case Shade::Ball:
      return kWhite + (bright ? kBright : 0);
    case Shade::Blue:
      return CourseColour(palette.course[0], bright);
    case Shade::Green:
      return CourseColour(palette.course[1], bright);
    case Shade::Red:
      return CourseColour(palette.course[2], bright);
    case Shade::Yellow:
      return CourseColour(palette.course[3], bright);
  }
  return kWhite;
}

// Without colours the course's cells are told apart by their characters instead.
const char* MonochromeText(Shade shade) {
  switch (shade) {
    case Shade::Ball:
      return "o";
    case Shade::Red:
      return "+";
    case Shade::Green:
      return "O";
    case Shade::Yellow:
      return "\u2588";
    default:
      return " ";
  }
}

int Priority(Shade shade) {
  switch (shade) {
    case Shade::Ball:
      return 4;
    case Shade::Red:
      return 3;
    case Shade::Green:
      return 2;
    case Shade::Yellow:
      return 1;
    default:
      return 0;
  }
}

// A "select graphic rendition" sequence with numbers only: ESC [ 1 ; 93 m.
bool IsRendition(std::string_view s) {
  if (s.size() < 3 || s[0] != '\x1b' || s[1] != '[' || s.back() != 'm') return false;
  return std::all_of(s.begin() + 2, s.end() - 1, [](char c) { return (c >= '0' && c <= '9') || c == ';'; });
}

// Adds a piece of the attributes' sequence; two renditions in a row become one (ESC[93m ESC[104m
// is ESC[93;104m), which any terminal that reads the first reads.
void AddRendition(std::string& out, const std::string& piece) {
  const size_t last = out.rfind("\x1b[");
  if (last != std::string::npos && IsRendition(std::string_view(out).substr(last)) && IsRendition(piece)) {
    out.pop_back();
    if (out.size() == last + 2) out += '0';  // ESC[m is ESC[0m
    out += ';';
    out.append(piece, 2);
    return;
  }
  out += piece;
}

}  // namespace

ShownCell ShownCellOf(const TerminalCell& cell, TerminalColours colours, const Palette& palette) {
  if (colours != TerminalColours::None) {
    const bool bright = colours == TerminalColours::Sixteen;
    const bool bold = !bright && (cell.ink == Shade::White || cell.ink == Shade::Ball);
    return {cell.text, ColourOf(cell.ink, bright, palette), ColourOf(cell.paper, bright, palette), bold};
  }
  const bool course_cell = cell.paper != Shade::Black && (cell.text == " " || cell.text == kUpperHalf);
  if (!course_cell) return {cell.text, -1, -1, false};
  const Shade shown = cell.text == " " || Priority(cell.paper) > Priority(cell.ink) ? cell.paper : cell.ink;
  return {MonochromeText(shown), -1, -1, false};
}

TerminalCodes TerminalCodes::Ansi() {
  TerminalCodes codes;
  codes.move = [](int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  };
  codes.column = [](int column) { return "\x1b[" + std::to_string(column + 1) + "G"; };
  codes.right = [](int count) {
    return count == 1 ? std::string("\x1b[C") : "\x1b[" + std::to_string(count) + "C";
  };
  codes.ink = [](int colour) {
    return colour < 8 ? "\x1b[3" + std::to_string(colour) + "m" : "\x1b[9" + std::to_string(colour - 8) + "m";
  };
  codes.paper = [](int colour) {
    return colour < 8 ? "\x1b[4" + std::to_string(colour) + "m"
                      : "\x1b[10" + std::to_string(colour - 8) + "m";
  };
  codes.normal = "\x1b[m";
  codes.bold = "\x1b[1m";
  codes.clear = "\x1b[H\x1b[2J";
  codes.show_cursor = "\x1b[?25h";
  codes.hide_cursor = "\x1b[?25l";
  return codes;
}

void TerminalWriter::Forget() {
  known_ = false;
  cursor_visible_.reset();
}

std::string TerminalWriter::AttributesFor(const std::optional<Attributes>& from, const Attributes& to) const {
  std::string out;
  Attributes base;
  // Bold, and a colour of its own, can only be undone by turning everything off.
  if (!from || (from->bold && !to.bold) || (from->ink >= 0 && to.ink < 0) ||
      (from->paper >= 0 && to.paper < 0)) {
    out = codes_.normal;
  } else {
    base = *from;
  }
  if (to.bold && !base.bold) AddRendition(out, codes_.bold);
  if (to.ink >= 0 && to.ink != base.ink) AddRendition(out, codes_.ink(to.ink));
  if (to.paper >= 0 && to.paper != base.paper) AddRendition(out, codes_.paper(to.paper));
  return out;
}

void TerminalWriter::MoveTo(std::string& out, int row, int column) {
  if (position_ && *position_ == std::make_pair(row, column)) return;
  std::string best = codes_.move(row, column);
  if (position_ && position_->first == row) {
    const int from = position_->second;
    if (const std::string jump = codes_.column(column); !jump.empty() && jump.size() < best.size())
      best = jump;
    if (column > from) {
      if (const std::string right = codes_.right(column - from); !right.empty() && right.size() < best.size())
        best = right;
      // The cells in between written again, when they are this frame's and that is shorter.
      const int r = row - top_;
      if (attributes_ && r >= 0 && r < rows_ && from >= left_ && column <= left_ + columns_) {
        std::string again;
        std::optional<Attributes> attributes = attributes_;
        for (int x = from; x < column && again.size() < best.size(); ++x) {
          const ShownCell& cell = (*wanted_)[static_cast<size_t>(r) * columns_ + (x - left_)];
          const Attributes want{cell.ink, cell.paper, cell.bold};
          if (*attributes != want) again += AttributesFor(attributes, want);
          attributes = want;
          again += cell.text;
        }
        if (again.size() < best.size()) {
          out += again;
          attributes_ = attributes;
          position_ = {row, column};
          return;
        }
      }
    }
  }
  out += best;
  position_ = {row, column};
}

void TerminalWriter::WriteCell(std::string& out, int r, int c, const ShownCell& cell) {
  shown_[static_cast<size_t>(r) * columns_ + c] = cell;
  const int row = top_ + r, column = left_ + c;
  // On a terminal whose bottom right cell scrolls the screen when written, it is left as it is.
  if (!codes_.last_cell_safe && row == terminal_rows_ - 1 && column == terminal_columns_ - 1) return;
  MoveTo(out, row, column);
  const Attributes want{cell.ink, cell.paper, cell.bold};
  if (!attributes_ || *attributes_ != want) {
    out += AttributesFor(attributes_, want);
    attributes_ = want;
  }
  out += cell.text;
  // After the last column the cursor waits at the edge; where it goes next is the terminal's
  // choice, so the next move is made from nowhere.
  if (column + 1 >= terminal_columns_) {
    position_.reset();
  } else {
    position_ = {row, column + 1};
  }
}

std::string TerminalWriter::Frame(const std::vector<ShownCell>& cells, int rows, int columns, int top,
                                  int left, std::optional<std::pair<int, int>> cursor, int terminal_rows,
                                  int terminal_columns) {
  std::string out;
  if (!known_ || rows != rows_ || columns != columns_ || top != top_ || left != left_ ||
      terminal_rows != terminal_rows_ || terminal_columns != terminal_columns_) {
    out += codes_.normal;
    out += codes_.clear;
    attributes_ = Attributes{};
    position_ = {0, 0};
    rows_ = rows;
    columns_ = columns;
    top_ = top;
    left_ = left;
    terminal_rows_ = terminal_rows;
    terminal_columns_ = terminal_columns;
    // No cell is this: every one is written.
    shown_.assign(cells.size(), ShownCell{"", -2, -2, false});
    known_ = true;
  }
  wanted_ = &cells;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const size_t i = static_cast<size_t>(r) * columns + c;
      if (cells[i] != shown_[i]) WriteCell(out, r, c, cells[i]);
    }
  }
  if (cursor) {
    MoveTo(out, cursor->first, cursor->second);
    if (cursor_visible_ != true) out += codes_.show_cursor;
  } else if (cursor_visible_ != false) {
    out += codes_.hide_cursor;
  }
  cursor_visible_ = cursor.has_value();
  wanted_ = nullptr;
  return out;
}

}  // namespace wren
