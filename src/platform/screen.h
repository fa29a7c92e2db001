// The memory of the active display: pixels for the two graphics displays, one code page 437
// character per text cell on all three. Drawing here is pure memory work; frontends only read it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace wren {

enum class DisplayKind { Title, Text, Course };

enum class SpriteAction { Xor, Pset, Preset, Or, And };

// A text cell, 1-based like the console's rows and columns.
struct TextCell {
  int row = 1, column = 1;
  bool operator==(const TextCell&) const = default;
};

class Screen {
 public:
  explicit Screen(DisplayKind kind = DisplayKind::Text) { Reset(kind); }

  // Switches to another display; its memory starts cleared.
  void Reset(DisplayKind kind);
  void Clear();

  DisplayKind kind() const { return kind_; }
  bool graphics() const { return kind_ != DisplayKind::Text; }
  int width() const { return width_; }    // pixels; 0 on the text display
  int height() const { return height_; }  // pixels; 0 on the text display
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // The colour of text and of a line drawn without one: the display's highest colour.
  uint8_t ink() const { return kind_ == DisplayKind::Course ? 3 : 1; }

  uint8_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, uint8_t colour);
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  // Text cells are 1-based (row 1..rows, column 1..columns).
  uint8_t Char(int row, int column) const;
  // Stores the character and, on a graphics display, draws its 8x8 glyph over the cell's pixels.
  void PutChar(int row, int column, uint8_t ch);
  // Moves every row up by one; the bottom row becomes blank (pixels too).
  void ScrollUp();
  // Rows scrolled up since this display was selected.
  long scrolls() const { return scrolls_; }

  // The text cursor, as the display adapter shows it: only while a line is being read, at the cell
  // where the next character typed goes. Frontends draw it (blinking); the picture dumps do not.
  void ShowCursor(TextCell cell) { cursor_ = cell; }
  void HideCursor() { cursor_.reset(); }
  std::optional<TextCell> cursor() const { return cursor_; }

  void Line(int x1, int y1, int x2, int y2, uint8_t colour);
  void FilledBox(int x1, int y1, int x2, int y2, uint8_t colour);
  // image: element 0 width in bits, element 1 height, then the rows as bytes, two per element,
  // low byte first, leftmost pixel in the most significant bits. Clipped to the screen.
  void PutSprite(int x, int y, std::span<const int16_t> image, SpriteAction action);

 private:
  DisplayKind kind_ = DisplayKind::Text;
  int width_ = 0, height_ = 0, columns_ = 80, rows_ = 25;
  uint8_t colour_mask_ = 0;
  long scrolls_ = 0;
  std::optional<TextCell> cursor_;
  std::vector<uint8_t> pixels_;
  std::vector<uint8_t> chars_;
};

}  // namespace wren
