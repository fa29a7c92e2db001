/*
 * Lays the overlay out as a panel of character cells on the 40 x 25 grid, turns grid cells into
 * pixels by dividing the picture's size, and paints console glyphs scaled into each cell. A
 * strength row while aiming and a keyboard box at a question are the only panels. OverlayChanges
 * remembers the last overlay and its area, so a frontend redraws only where the panel was and
 * where it is.
 */
#include "frontends/pad/pad_overlay.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/font.h"

namespace wren {

namespace {

constexpr int kGridColumns = 40, kGridRows = 25;

constexpr uint32_t kPaper = 0x000000;
constexpr uint32_t kInk = 0xFFFFFF;
constexpr uint32_t kFrame = 0xAAAAAA;
constexpr uint32_t kLit = 0xFFFF55;  // the strength reached, the selected cap
constexpr uint32_t kUnlit = 0x555555;

// CP437's full block and single box lines.
constexpr uint8_t kBlock = 0xDB, kAcross = 0xC4, kDown = 0xB3;
constexpr uint8_t kTopLeft = 0xDA, kTopRight = 0xBF, kBottomLeft = 0xC0, kBottomRight = 0xD9;

struct Cell {
  uint8_t character = ' ';
  uint32_t ink = kInk, paper = kPaper;
};

// The overlay as character cells of the 40 x 25 grid: `width` x `height` of them from (`left`, `top`).
struct Panel {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<Cell> cells;

  Panel(int l, int t, int w, int h)
      : left(l), top(t), width(w), height(h), cells(static_cast<size_t>(w * h)) {}
  Cell& At(int column, int row) { return cells[static_cast<size_t>(row * width + column)]; }
  // Writes `text` from (`column`, `row`) in these colours; returns the column after it.
  int Write(int column, int row, std::string_view text, uint32_t ink = kInk, uint32_t paper = kPaper) {
    for (const char c : text) {
      // Characters outside the panel are dropped but still advance the column, so the returned
      // column is where the text would end.
      if (column >= 0 && column < width && row >= 0 && row < height)
        At(column, row) = {static_cast<uint8_t>(c), ink, paper};
      ++column;
    }
    return column;
  }
};

Panel StrengthPanel(const PadOverlay& overlay) {
  Panel p(0, kGridRows - 1, kGridColumns, 1);
  int column = p.Write(1, 0, "STRENGTH ");
  // Ten blocks lit up to the strength: strength 3 lights blocks 1 to 3 and leaves 4 to 10 unlit.
  for (int i = 1; i <= 10; ++i) p.At(column++, 0) = {kBlock, i <= overlay.strength ? kLit : kUnlit, kPaper};
  // A one-digit strength gets a leading blank so the field keeps two columns.
  const std::string number = overlay.strength == 10 ? "10" : " " + std::to_string(overlay.strength);
  column = p.Write(column + 1, 0, number);
  // "STRENGTH " takes columns 1 to 9, the blocks 10 to 19, the number 21 and 22, so the strike
  // help starts at 26.
  p.Write(column + 3, 0, std::string(NamesOf(overlay.labels).south) + " STRIKE");
  return p;
}

std::string CapText(const KeyCap& cap) {
  switch (cap.kind) {
    case KeyCap::Kind::Backspace:
      return " DEL ";
    case KeyCap::Kind::Enter:
      return " ENTER ";
    case KeyCap::Kind::Character:
      break;
  }
  // A blank cap would show nothing at all.
  return std::string(" ") + (cap.character == ' ' ? '_' : static_cast<char>(cap.character)) + " ";
}

constexpr int kKeyboardWidth = 34;

// The keyboard's box at `top`: the caps' rows, then what the buttons do.
Panel KeyboardPanel(const PadOverlay& overlay, int top) {
  const auto& rows = overlay.keyboard.rows();
  const int height = static_cast<int>(rows.size()) + 3;
  // Centred: (40 - 34) / 2 puts the box at columns 3 to 36; its height is the cap rows plus the
  // top edge, the help row and the bottom edge.
  Panel p((kGridColumns - kKeyboardWidth) / 2, top, kKeyboardWidth, height);
  for (int row = 0; row < height; ++row) {
    const bool edge = row == 0 || row == height - 1;
    for (int column = 0; column < kKeyboardWidth; ++column) {
      const bool side = column == 0 || column == kKeyboardWidth - 1;
      uint8_t c = edge ? kAcross : side ? kDown : ' ';
      if (edge && side) {
        c = row == 0 ? (column == 0 ? kTopLeft : kTopRight) : (column == 0 ? kBottomLeft : kBottomRight);
      }
      p.At(column, row) = {c, kFrame, kPaper};
    }
  }
  for (size_t r = 0; r < rows.size(); ++r) {
    // Caps start one blank column inside the frame, each after the last: ten three-wide caps take
    // columns 2 to 31.
    int column = 2;
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const bool selected =
          static_cast<int>(r) == overlay.keyboard.row() && static_cast<int>(c) == overlay.keyboard.column();
      // The selected cap is inverted, paper-coloured text on the lit colour.
      column = p.Write(column, static_cast<int>(r) + 1, CapText(rows[r][c]), selected ? kPaper : kInk,
                       selected ? kLit : kPaper);
    }
  }
  const ButtonNames names = NamesOf(overlay.labels);
  const std::string help =
      std::string(names.south) + " TYPE  " + names.east + " DELETE  " + names.start + " ENTER";
  p.Write(2, height - 2, help, kFrame);
  return p;
}

std::optional<Panel> PanelOf(const PadOverlay& overlay, const Screen& screen) {
  if (!overlay.shown) return std::nullopt;
  // Strength while aiming, the keyboard only at a question that has caps, nothing at any other
  // wait.
  if (overlay.wait == WaitKind::Aim) return StrengthPanel(overlay);
  if (overlay.wait != WaitKind::Answer || overlay.keyboard.rows().empty()) return std::nullopt;
  const int height = static_cast<int>(overlay.keyboard.rows().size()) + 3;
  int top = kGridRows - height;
  // The answer being typed stays in sight.
  if (screen.cursor() && screen.cursor()->row > top) top = 0;
  return KeyboardPanel(overlay, top);
}

struct CellSize {
  int width, height;
};

CellSize GridCell(const Screen& screen) {
  // Integer division: a picture that is not a multiple of 40 x 25 keeps a right or bottom strip
  // the overlay never reaches.
  return {PictureWidth(screen) / kGridColumns, PictureHeight(screen) / kGridRows};
}

PixelRect AreaOf(const Panel& p, CellSize cell) {
  return {p.left * cell.width, p.top * cell.height, p.width * cell.width, p.height * cell.height};
}

}  // namespace

PixelRect OverlayArea(const PadOverlay& overlay, const Screen& screen) {
  const std::optional<Panel> panel = PanelOf(overlay, screen);
  return panel ? AreaOf(*panel, GridCell(screen)) : PixelRect{};
}

void PaintOverlay(const PadOverlay& overlay, const Screen& screen, const PixelRect& clip, RgbImage& picture) {
  std::optional<Panel> panel = PanelOf(overlay, screen);
  if (!panel || picture.width != PictureWidth(screen) || picture.height != PictureHeight(screen)) return;
  const CellSize cell = GridCell(screen);
  // Painting keeps to the panel, the clip and the picture at once.
  const PixelRect area = Overlap(Overlap(AreaOf(*panel, cell), clip), {0, 0, picture.width, picture.height});
  for (int y = area.y; y < area.y + area.height; ++y) {
    const int row = y / cell.height - panel->top;
    // Cells as tall as the text display's take its taller characters.
    const bool tall = cell.height >= 16;
    // Scales the cell's pixel row to the font's 8 or 16 rows: pixel row 10 of a 20-pixel cell
    // reads glyph row 10 * 16 / 20 = 8.
    const int glyph_row = (y % cell.height) * (tall ? 16 : 8) / cell.height;
    uint32_t* out = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
    for (int x = area.x; x < area.x + area.width; ++x) {
      const Cell& c = panel->At(x / cell.width - panel->left, row);
      const unsigned bits =
          tall ? font::kGlyphs16[c.character][glyph_row] : font::kGlyphs8[c.character][glyph_row];
      // Bit 7 is the glyph's leftmost column; pixel 5 of a 10-wide cell tests 0x80 >> (5 * 8 /
      // 10), that is 0x80 >> 4.
      out[x] = (bits & (0x80 >> ((x % cell.width) * 8 / cell.width))) ? c.ink : c.paper;
    }
  }
}

const std::vector<PixelRect>& OverlayChanges::Update(const PadOverlay& overlay, const Screen& screen) {
  areas_.clear();
  const PixelRect area = OverlayArea(overlay, screen);
  const bool same_place = known_ && area == last_area_;
  // On any change the old area is returned so the display shows through again; the new area is
  // added only when it moved, since an unmoved one is the old area already.
  if (!same_place || overlay != last_) {
    if (known_ && !last_area_.empty()) areas_.push_back(last_area_);
    if (!area.empty() && !same_place) areas_.push_back(area);
  }
  known_ = true;
  last_ = overlay;
  last_area_ = area;
  return areas_;
}

}  // namespace wren
