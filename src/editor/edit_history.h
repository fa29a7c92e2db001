// Undo and redo: the hole as it was before each change, as many changes back as anyone needs.
#pragma once

#include <deque>

#include "editor/edited_hole.h"

namespace wren {

class EditHistory {
 public:
  // The oldest changes are forgotten beyond this many.
  static constexpr size_t kLongest = 10000;

  // A change was made; `before` is the hole as it was. Changes undone so far can no longer be redone.
  void Changed(const EditedHole& before);
  // Puts the hole back as it was before the last change not yet undone; false when there is none.
  bool Undo(EditedHole& hole);
  // Makes the last change undone again; false when there is none.
  bool Redo(EditedHole& hole);

 private:
  std::deque<EditedHole> undo_, redo_;
};

}  // namespace wren
