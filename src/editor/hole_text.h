// A hole as its file holds it: the seven header numbers, then the walls as "H", "V" and "D" records
// of runs, every line ended by CR LF as the console writes them.
#pragma once

#include <string>
#include <vector>

#include "editor/edited_hole.h"

namespace wren {

struct WallRecord {
  char type;  // 'H', 'V' or 'D'
  std::vector<int> numbers;
  bool operator==(const WallRecord&) const = default;
};

// Records that wall exactly the wall cells: the longest straight runs (across, down and both
// diagonals) that cover the most cells not yet covered, then single cells, in the order H, V, D.
std::vector<WallRecord> WallRecords(const EditedHole& hole);

// The whole file: header line, one line per record, nothing after the last line end.
std::string HoleFileText(const EditedHole& hole);

}  // namespace wren
