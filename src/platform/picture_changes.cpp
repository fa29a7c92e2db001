/*
 * Update compares the active display with copies kept from its last call and marks one dirty flag
 * per character cell, then joins the marked cells into pixel rectangles for RenderRgbArea.
 * Graphics displays are compared pixel by pixel, which also catches text drawn by PutChar; the
 * text display is compared character by character. The order inside Update matters: cells are
 * marked against the old copies, then the copies are refreshed, then rectangles are collected. A
 * cursor that appears, moves or goes dark marks both its old and its new cell.
 */
#include "platform/picture_changes.h"

#include <algorithm>
#include <cstring>

namespace wren {

namespace {

// Past this many rectangles one that covers them all costs less to send than the pieces.
constexpr size_t kMostRectangles = 24;

// A run of changed cells in one row, grown downwards while the rows below change in the same columns.
struct Run {
  int first_column, end_column, first_row, end_row;  // cells, 0-based, ends excluded
};

}  // namespace

const std::vector<PixelRect>& PictureChanges::Update(const Screen& screen, bool cursor_lit) {
  rectangles_.clear();
  // The cursor counts only while the screen shows one and its blink is on, so each blink toggle
  // changes `lit` and redraws that cell.
  const std::optional<TextCell> lit = cursor_lit ? screen.cursor() : std::nullopt;
  // After Forget, on the first call or on a change of display kind, the old copies have another
  // size, so every cell is marked instead of being compared.
  const bool whole = !known_ || kind_ != screen.kind();
  // Sized afresh on each call to the current display's cells, for example 40 x 25 = 1000 on the
  // course.
  dirty_.assign(static_cast<size_t>(screen.columns()) * screen.rows(), whole ? 1 : 0);
  any_dirty_ = whole;
  if (!whole) {
    if (screen.graphics()) {
      MarkGraphics(screen);
    } else {
      MarkText(screen);
    }
    // Both cells are marked: the new one to draw the underline and the old one to clear it.
    if (lit != lit_cursor_) {
      if (lit) Mark(screen, *lit);
      if (lit_cursor_) Mark(screen, *lit_cursor_);
    }
  }
  known_ = true;
  kind_ = screen.kind();
  // chars_ is refreshed only on the text display, the only kind MarkText reads it for.
  pixels_ = screen.pixels();
  if (!screen.graphics()) {
    chars_.resize(static_cast<size_t>(screen.columns()) * screen.rows());
    for (int row = 1; row <= screen.rows(); ++row)
      for (int column = 1; column <= screen.columns(); ++column)
        chars_[static_cast<size_t>(row - 1) * screen.columns() + (column - 1)] = screen.Char(row, column);
  }
  lit_cursor_ = lit;
  // When nothing was marked, the list cleared above is returned empty.
  if (any_dirty_) CollectRectangles(screen);
  return rectangles_;
}

void PictureChanges::Mark(const Screen& screen, TextCell cell) {
  // Cells off the display are ignored, which keeps the index within dirty_.
  if (cell.row < 1 || cell.row > screen.rows() || cell.column < 1 || cell.column > screen.columns()) return;
  dirty_[static_cast<size_t>(cell.row - 1) * screen.columns() + (cell.column - 1)] = 1;
  any_dirty_ = true;
}

void PictureChanges::MarkGraphics(const Screen& screen) {
  const auto& now = screen.pixels();
  const int width = screen.width();
  for (int y = 0; y < screen.height(); ++y) {
    const size_t start = static_cast<size_t>(y) * width;
    // An unchanged row costs one memcmp; otherwise each 8-pixel block is one cell column, so the
    // pixel (17, 9) marks row 2, column 3.
    if (std::memcmp(&now[start], &pixels_[start], width) == 0) continue;
    for (int x = 0; x < width; x += 8) {
      if (std::memcmp(&now[start + x], &pixels_[start + x], std::min(8, width - x)) != 0)
        Mark(screen, {y / 8 + 1, x / 8 + 1});
    }
  }
}

void PictureChanges::MarkText(const Screen& screen) {
  for (int row = 1; row <= screen.rows(); ++row) {
    for (int column = 1; column <= screen.columns(); ++column) {
      // chars_ has this display's size here, because a change of kind took the whole-picture path.
      if (screen.Char(row, column) != chars_[static_cast<size_t>(row - 1) * screen.columns() + (column - 1)])
        Mark(screen, {row, column});
    }
  }
}

void PictureChanges::CollectRectangles(const Screen& screen) {
  const int columns = screen.columns();
  // Every cell has the size of the first one: 8 x 8 on graphics displays, 8 x 16 on text.
  const PixelRect cell = CellArea(screen, {1, 1});
  auto emit = [&](const Run& run) {
    rectangles_.push_back({run.first_column * cell.width, run.first_row * cell.height,
                           (run.end_column - run.first_column) * cell.width,
                           (run.end_row - run.first_row) * cell.height});
  };
  // `open` holds the runs that reached the previous row and `next` those that reach this one; a
  // run that is not continued is emitted at the end of the row.
  std::vector<Run> open, next;
  for (int row = 0; row < screen.rows(); ++row) {
    next.clear();
    const uint8_t* dirty = &dirty_[static_cast<size_t>(row) * columns];
    for (int column = 0; column < columns;) {
      if (!dirty[column]) {
        ++column;
        continue;
      }
      const int first = column;
      while (column < columns && dirty[column]) ++column;
      // Only a run with exactly the same columns extends a rectangle, so each dirty cell lies in
      // exactly one rectangle: columns 3 to 5 dirty in rows 0 and 1 of the text display give (24,
      // 0, 24, 32).
      const auto same = std::find_if(open.begin(), open.end(), [&](const Run& r) {
        return r.first_column == first && r.end_column == column;
      });
      if (same != open.end()) {
        next.push_back({first, column, same->first_row, row + 1});
        open.erase(same);
      } else {
        next.push_back({first, column, row, row + 1});
      }
    }
    for (const Run& run : open) emit(run);
    std::swap(open, next);
  }
  // Runs still open after the last row reach the picture's bottom.
  for (const Run& run : open) emit(run);
  if (rectangles_.size() <= kMostRectangles) return;
  PixelRect all = rectangles_.front();
  for (const PixelRect& r : rectangles_) {
    // Right and bottom are taken before x and y move, because the width and height are measured
    // from the old corner.
    const int right = std::max(all.x + all.width, r.x + r.width);
    const int bottom = std::max(all.y + all.height, r.y + r.height);
    all.x = std::min(all.x, r.x);
    all.y = std::min(all.y, r.y);
    all.width = right - all.x;
    all.height = bottom - all.y;
  }
  rectangles_.assign(1, all);
}

}  // namespace wren
