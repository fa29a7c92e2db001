/*
 * Undo and Redo each swap the hole with the top of one stack and push it onto the other; a new
 * change empties the redo stack.
 */
#include "editor/edit_history.h"

namespace wren {

void EditHistory::Changed(const EditedHole& before) {
  undo_.push_back(before);
  if (undo_.size() > kLongest) undo_.pop_front();
  redo_.clear();
}

bool EditHistory::Undo(EditedHole& hole) {
  if (undo_.empty()) return false;
  redo_.push_back(hole);
  hole = undo_.back();
  undo_.pop_back();
  return true;
}

bool EditHistory::Redo(EditedHole& hole) {
  if (redo_.empty()) return false;
  undo_.push_back(hole);
  hole = redo_.back();
  redo_.pop_back();
  return true;
}

}  // namespace wren
