// The editor's screen: the hole on the game's own course display, a cell cursor, and the status
// lines (text rows 21 to 25) with the file, the reference number, the par, the cursor's cell and
// the verdict.
#pragma once

#include <string>
#include <vector>

#include "editor/edited_hole.h"
#include "state/game.h"

namespace wren {

struct EditorView {
  std::string file_name;  // as the outside world writes it (UTF-8)
  CourseCell cursor;
  bool changed = false;  // since the file was opened or saved
  std::string verdict;   // row 24
  std::string note;      // row 25: a message, the verdict's reason, or the keys
  // A save just failed: row 24 says so in place of the verdict, naming the directory where the
  // fault lay (UTF-8) when it lay there, and the note is the fault.
  bool not_saved = false;
  std::string not_saved_in;
  // A straight run being drawn with the mouse, shown before it is made: walls, or open cells.
  std::vector<CourseCell> preview;
  bool preview_walls = true;
};

// Draws everything on the course display of g's console, which must be selected. The cells are
// plotted as the game plots them (walls in colour 3), the tee cells in the putter marker's colour
// and the cup in its own, as the course pictures show them; the cursor is the ball laid over its
// cell with XOR, so whatever lies under it still shows round it.
void DrawEditor(Game& g, const EditedHole& hole, const EditorView& view);

// What the status line says of a cell: "WALL", "CUP", "TEE", "OPEN", "CUP ON A WALL"...
std::string CellContents(const EditedHole& hole, CourseCell cell);

}  // namespace wren
