#include "editor/hole_edits.h"

#include "course/hole_file.h"

namespace wren {

namespace {

// The tee as a left end and a width of one or more, whatever width its file gave.
struct Tee {
  int left, width;
};

Tee PlainTee(const EditedHole& hole) {
  const std::vector<CourseCell> cells = TeeCellsOf(hole);
  return {cells.front().x, static_cast<int>(cells.size())};
}

bool SetTee(EditedHole& hole, Tee tee, int row) {
  const EditedHole before = hole;
  hole.tee_left = tee.left;
  hole.tee_width = tee.width;
  hole.tee_row = row;
  // A tee the file wrote another way (a negative width, a width of 0) keeps its numbers while it
  // keeps its cells.
  if (TeeCellsOf(hole) == TeeCellsOf(before)) hole = before;
  return !(hole == before);
}

bool SetPar(EditedHole& hole, int par) {
  if (!StatusLineFits(hole.reference, par)) return false;
  hole.par = par;
  return true;
}

}  // namespace

bool ToggleWall(EditedHole& hole, CourseCell cell) {
  if (!OnGrid(cell)) return false;
  SetWall(hole, cell, !IsWall(hole, cell));
  return true;
}

bool PaintWalls(EditedHole& hole, const std::vector<CourseCell>& cells, bool wall) {
  bool changed = false;
  for (const CourseCell& cell : cells) {
    if (!OnGrid(cell) || IsWall(hole, cell) == wall) continue;
    SetWall(hole, cell, wall);
    changed = true;
  }
  return changed;
}

bool PutCup(EditedHole& hole, CourseCell cell) {
  if (!OnField(cell) || CupOf(hole) == cell) return false;
  hole.cup_x = cell.x;
  hole.cup_y = cell.y;
  return true;
}

bool PutTee(EditedHole& hole, CourseCell cell) {
  if (!OnField(cell)) return false;
  Tee tee = PlainTee(hole);
  tee.left = cell.x;
  if (tee.left + tee.width - 1 > kFieldLast) tee.width = kFieldLast - tee.left + 1;
  return SetTee(hole, tee, cell.y);
}

bool NarrowTee(EditedHole& hole) {
  Tee tee = PlainTee(hole);
  if (tee.width <= 1) return false;
  --tee.width;
  return SetTee(hole, tee, hole.tee_row);
}

bool WidenTee(EditedHole& hole) {
  Tee tee = PlainTee(hole);
  if (tee.left + tee.width > kFieldLast) return false;
  ++tee.width;
  return SetTee(hole, tee, hole.tee_row);
}

bool RaisePar(EditedHole& hole) {
  return SetPar(hole, hole.par + 1);
}

bool LowerPar(EditedHole& hole) {
  // A par below one stroke could never be played; a file may have one, and it can be raised.
  return hole.par > 1 && SetPar(hole, hole.par - 1);
}

}  // namespace wren
