#include "frontends/terminal/terminal_picture.h"

#include "platform/cp437.h"
#include "platform/font.h"

namespace wren {

namespace {

constexpr int kCourseRows = 20;  // text rows of the course grid; the status lines follow

// True when the cell's pixels are exactly the glyph of the character stored there, ink on colour
// 0: the text is intact and reads best as a character. A blank, or a glyph that graphics have
// been drawn over, is shown as graphics.
bool ShowsItsCharacter(const Screen& s, int row, int column) {
  const uint8_t ch = s.Char(row, column);
  if (ch == ' ' || ch == 0) return false;
  const int x0 = (column - 1) * 8, y0 = (row - 1) * 8;
  for (int dy = 0; dy < 8; ++dy) {
    const unsigned bits = font::kGlyphs8[ch][dy];
    for (int dx = 0; dx < 8; ++dx) {
      const uint8_t want = (bits & (0x80 >> dx)) ? s.ink() : 0;
      if (s.Pixel(x0 + dx, y0 + dy) != want) return false;
    }
  }
  return true;
}

std::string CharacterText(const Screen& s, int row, int column) {
  const char ch = static_cast<char>(s.Char(row, column));
  return Cp437ToUtf8(std::string_view(&ch, 1));
}

// Braille dot bits by dot column and dot row (the Unicode order of dots 1..8).
constexpr uint8_t kBrailleBit[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

std::string BrailleOf(const Screen& s, int row, int column) {
  const int x0 = (column - 1) * 8, y0 = (row - 1) * 8;
  unsigned dots = 0;
  for (int dot_x = 0; dot_x < 2; ++dot_x) {
    for (int dot_y = 0; dot_y < 4; ++dot_y) {
      bool lit = false;
      for (int dy = 0; dy < 2 && !lit; ++dy) {
        for (int dx = 0; dx < 4 && !lit; ++dx) lit = s.Pixel(x0 + 4 * dot_x + dx, y0 + 2 * dot_y + dy) != 0;
      }
      if (lit) dots |= kBrailleBit[dot_x][dot_y];
    }
  }
  return dots == 0 ? " " : Utf8Of(0x2800 + dots);
}

Shade CourseShade(uint8_t colour) {
  static constexpr Shade kShades[4] = {Shade::Blue, Shade::Green, Shade::Red, Shade::Yellow};
  return kShades[colour & 3];
}

// The ball as the course display shows it: colour 3 where these bits are set, 0 elsewhere.
constexpr uint8_t kBallRows[4] = {0b00111110, 0b01111111, 0b01111111, 0b00111110};

bool IsBall(const Screen& s, int x0, int y0) {
  for (int dy = 0; dy < 4; ++dy) {
    for (int dx = 0; dx < 8; ++dx) {
      const uint8_t want = (kBallRows[dy] & (0x80 >> dx)) ? 3 : 0;
      if (s.Pixel(x0 + dx, y0 + dy) != want) return false;
    }
  }
  return true;
}

// A grid cell: plotted cells are one colour, which the cell's centre shows; the ball is a sprite
// over its cell and gets a shade of its own, since walls share its yellow.
Shade GridCellShade(const Screen& s, int cell_x, int cell_y) {
  const int x0 = cell_x * 8, y0 = cell_y * 4;
  if (IsBall(s, x0, y0)) return Shade::Ball;
  return CourseShade(s.Pixel(x0 + 4, y0 + 2));
}

TerminalPicture Blank(const Screen& s) {
  TerminalPicture p;
  p.columns = s.columns();
  p.rows = s.rows();
  p.cells.resize(static_cast<size_t>(p.columns) * p.rows);
  return p;
}

TerminalCell& CellAt(TerminalPicture& p, int row, int column) {
  return p.cells[static_cast<size_t>(row - 1) * p.columns + (column - 1)];
}

TerminalPicture TextPicture(const Screen& s) {
  TerminalPicture p = Blank(s);
  for (int r = 1; r <= p.rows; ++r) {
    for (int c = 1; c <= p.columns; ++c)
      CellAt(p, r, c) = {CharacterText(s, r, c), Shade::Grey, Shade::Black};
  }
  return p;
}

TerminalPicture TitlePicture(const Screen& s) {
  TerminalPicture p = Blank(s);
  for (int r = 1; r <= p.rows; ++r) {
    for (int c = 1; c <= p.columns; ++c) {
      const std::string text = ShowsItsCharacter(s, r, c) ? CharacterText(s, r, c) : BrailleOf(s, r, c);
      CellAt(p, r, c) = {text, Shade::White, Shade::Black};
    }
  }
  return p;
}

TerminalPicture CoursePicture(const Screen& s) {
  TerminalPicture p = Blank(s);
  for (int r = 1; r <= p.rows; ++r) {
    for (int c = 1; c <= p.columns; ++c) {
      TerminalCell& cell = CellAt(p, r, c);
      if (r > kCourseRows || ShowsItsCharacter(s, r, c)) {
        cell = {CharacterText(s, r, c), Shade::Yellow, Shade::Blue};
        continue;
      }
      const Shade upper = GridCellShade(s, c - 1, 2 * (r - 1));
      const Shade lower = GridCellShade(s, c - 1, 2 * (r - 1) + 1);
      cell = upper == lower ? TerminalCell{" ", upper, lower} : TerminalCell{kUpperHalf, upper, lower};
    }
  }
  return p;
}

}  // namespace

TerminalPicture PictureOf(const Screen& screen) {
  switch (screen.kind()) {
    case DisplayKind::Title:
      return TitlePicture(screen);
    case DisplayKind::Course:
      return CoursePicture(screen);
    case DisplayKind::Text:
      break;
  }
  return TextPicture(screen);
}

}  // namespace wren
