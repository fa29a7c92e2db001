#include "editor/editor_view.h"

#include <algorithm>

#include "course/course_grid.h"
#include "platform/cp437.h"
#include "platform/numbers.h"
#include "shell/title_screen.h"

namespace wren {

namespace {

constexpr int kColumns = kGridSize;  // of the course display's text rows
// The tee cells show in the putter marker's colour.
constexpr int16_t kTee = kPutterMarker;

void Plot(Game& g, CourseCell cell, float colour) {
  g.PlotX = static_cast<float>(cell.x);
  g.PlotY = static_cast<float>(cell.y);
  g.DrawColour = colour;
  PlotCell(g);
}

// Texts never reach past the row's end, where the next character would move to the next row and,
// from the last row, scroll the course up.
void PrintAt(Console& c, int row, int column, const std::string& cp437) {
  c.Locate(row, column);
  c.PrintText(cp437.substr(0, static_cast<size_t>(std::max(0, kColumns - column + 1))));
}

// A file's or directory's name, its end kept when it is too long for the room.
std::string NameText(const std::string& name, size_t room) {
  std::string text = Utf8ToCp437(name);
  if (text.size() > room) text = ".." + text.substr(text.size() - (room - 2));
  return text;
}

}  // namespace

std::string CellContents(const EditedHole& hole, CourseCell cell) {
  const bool wall = IsWall(hole, cell);
  std::string what = wall ? "WALL" : "OPEN";
  if (CupOf(hole) == cell) what = wall ? "CUP ON A WALL" : "CUP";
  if (IsTeeCell(hole, cell)) what = wall ? "TEE ON A WALL" : "TEE";
  return what;
}

void DrawEditor(Game& g, const EditedHole& hole, const EditorView& view) {
  Console& c = g.console;
  c.ClearScreen();
  for (int y = 0; y < kGridSize; ++y) {
    for (int x = 0; x < kGridSize; ++x) {
      if (IsWall(hole, {x, y})) Plot(g, {x, y}, kWall);
    }
  }
  for (const CourseCell& cell : view.preview) {
    if (OnGrid(cell)) Plot(g, cell, view.preview_walls ? kWall : kOpen);
  }
  for (const CourseCell& cell : TeeCellsOf(hole)) Plot(g, cell, kTee);
  Plot(g, CupOf(hole), kCup);
  c.PutSprite(kCellWidth * view.cursor.x, kCellHeight * view.cursor.y, kBallSprite, SpriteAction::Xor);

  const std::string not_saved = "NOT SAVED";
  PrintAt(c, 21, 1, NameText(view.file_name, kColumns - not_saved.size() - 1));
  if (view.changed) PrintAt(c, 21, kColumns - static_cast<int>(not_saved.size()) + 1, not_saved);
  PrintAt(c, 22, 1, "REFERENCE #" + NumberText(hole.reference) + "    PAR" + NumberText(hole.par));
  PrintAt(c, 23, 1,
          "CELL " + std::to_string(view.cursor.x) + " " + std::to_string(view.cursor.y) + ": " +
              CellContents(hole, view.cursor));
  if (!view.not_saved) {
    PrintAt(c, 24, 1, view.verdict);
  } else if (view.not_saved_in.empty()) {
    PrintAt(c, 24, 1, not_saved);
  } else {
    const std::string not_saved_in = not_saved + " IN ";
    PrintAt(c, 24, 1, not_saved_in + NameText(view.not_saved_in, kColumns - not_saved_in.size()));
  }
  PrintAt(c, 25, 1, view.note);
}

}  // namespace wren
