// What a character terminal shows of the active display: one cell of text per character cell of
// the display, each with its own ink and paper. Pure work on the screen's memory, no curses here,
// so that what the player sees can be checked without a terminal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace wren {

// The colours a terminal needs; the frontend turns them into whatever the terminal has.
enum class Shade : uint8_t {
  Black,
  Grey,    // the text display's text
  White,   // the title display's ink
  Blue,    // course colour 0, the open green
  Green,   // course colour 1, the cup
  Red,     // course colour 2, the putter marker
  Yellow,  // course colour 3, walls and the status lines
  Ball,    // the ball on the course, which would otherwise look like a wall
};
constexpr int kShadeCount = 8;

struct TerminalCell {
  std::string text = " ";  // one character, UTF-8
  Shade ink = Shade::Grey;
  Shade paper = Shade::Black;
  bool operator==(const TerminalCell&) const = default;
};

struct TerminalPicture {
  int columns = 0, rows = 0;
  std::vector<TerminalCell> cells;  // row by row
  // 1-based, like the display's text cells.
  const TerminalCell& At(int row, int column) const {
    return cells[static_cast<size_t>(row - 1) * columns + (column - 1)];
  }
};

// The text display as its characters; the title display as braille dots (2 x 4 dots per character,
// a dot lit when any pixel of its 4 x 2 block is) with the texts as characters; the course display
// as two grid cells per character in half blocks, with the status lines as text.
TerminalPicture PictureOf(const Screen& screen);

// The half block that shows two grid cells in one character: the upper one as ink, the lower one
// as paper.
inline constexpr const char* kUpperHalf = "\u2580";

}  // namespace wren
