// What goes to the terminal: a frame of character cells turned into the fewest bytes that change
// what the terminal shows into it. Only cells that changed are written; the cursor is moved the
// cheapest way (or over a few unchanged cells by writing them again); colours carry over from cell
// to cell; nothing is written when nothing changed, and no frame ends by parking the cursor or
// resetting the colours. Knows nothing of curses: the terminal's escape sequences are given.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontends/terminal/terminal_picture.h"
#include "platform/render.h"

namespace wren {

// A cell as the terminal shows it.
struct ShownCell {
  std::string text = " ";    // one character, UTF-8
  int ink = -1, paper = -1;  // the terminal's colour numbers; -1: its own colours
  bool bold = false;
  bool operator==(const ShownCell&) const = default;
};

// How many colours the terminal has.
enum class TerminalColours { None, Eight, Sixteen };

// The cell as a terminal with these colours shows it: bold stands in for the bright colours a
// terminal of eight lacks, and characters for the course's colours on one without any. The course's
// colours are the terminal's of `palette` (the sixteen colours of the period are a terminal's too).
ShownCell ShownCellOf(const TerminalCell& cell, TerminalColours colours,
                      const Palette& palette = kClassicPalette);

// The terminal's escape sequences (from terminfo); a function that returns "" or an empty string is
// something the terminal cannot do.
struct TerminalCodes {
  std::function<std::string(int row, int column)> move;  // to a cell, 0-based
  std::function<std::string(int column)> column;         // to a column of the same row
  std::function<std::string(int count)> right;           // that many columns to the right
  std::function<std::string(int colour)> ink, paper;
  std::string normal;  // all attributes off, the terminal's own colours
  std::string bold;
  std::string clear;  // the whole screen blank, the cursor at the top left
  std::string show_cursor, hide_cursor;
  // Writing the bottom right cell does not scroll the screen.
  bool last_cell_safe = true;

  // A VT100-style terminal with sixteen colours, xterm's sequences.
  static TerminalCodes Ansi();
};

class TerminalWriter {
 public:
  explicit TerminalWriter(TerminalCodes codes) : codes_(std::move(codes)) {}

  // The bytes that make a terminal of `terminal_rows` x `terminal_columns` show `cells` (`rows` x
  // `columns`, row by row) with their top left at (top, left), and its cursor at `cursor` (0-based,
  // the terminal's own cell) or hidden. Empty when the terminal shows that already.
  std::string Frame(const std::vector<ShownCell>& cells, int rows, int columns, int top, int left,
                    std::optional<std::pair<int, int>> cursor, int terminal_rows, int terminal_columns);

  // What the terminal shows is not known (it was resized, or something else wrote on it): the
  // next frame clears the screen and writes everything. The cursor is taken to be hidden.
  void Forget();

 private:
  struct Attributes {
    int ink = -1, paper = -1;
    bool bold = false;
    bool operator==(const Attributes&) const = default;
  };
  std::string AttributesFor(const std::optional<Attributes>& from, const Attributes& to) const;
  void MoveTo(std::string& out, int row, int column);
  void WriteCell(std::string& out, int r, int c, const ShownCell& cell);

  TerminalCodes codes_;
  bool known_ = false;
  int rows_ = 0, columns_ = 0, top_ = 0, left_ = 0, terminal_rows_ = 0, terminal_columns_ = 0;
  std::vector<ShownCell> shown_;
  const std::vector<ShownCell>* wanted_ = nullptr;  // during a frame
  std::optional<Attributes> attributes_;            // unknown after Forget
  std::optional<std::pair<int, int>> position_;     // the cursor's, when known
  std::optional<bool> cursor_visible_;              // unknown after Forget
};

}  // namespace wren
