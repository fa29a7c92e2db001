#include "editor/hole_text.h"

#include <algorithm>
#include <tuple>

namespace wren {

namespace {

struct Run {
  CourseCell first;
  int dx, dy;  // one step along the run: (1, 0), (0, 1), (1, 1) or (1, -1)
  int length;
  CourseCell Cell(int k) const { return {first.x + k * dx, first.y + k * dy}; }
};

constexpr int kDirections[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};

// Every run of walls that cannot be made longer, of two cells or more.
std::vector<Run> LongestRuns(const EditedHole& hole) {
  std::vector<Run> runs;
  for (const auto& [dx, dy] : kDirections) {
    for (int y = 0; y < kGridSize; ++y) {
      for (int x = 0; x < kGridSize; ++x) {
        if (!IsWall(hole, {x, y}) || IsWall(hole, {x - dx, y - dy})) continue;
        Run run{{x, y}, dx, dy, 1};
        while (IsWall(hole, run.Cell(run.length))) ++run.length;
        if (run.length >= 2) runs.push_back(run);
      }
    }
  }
  return runs;
}

WallRecord RecordOf(const Run& run) {
  const CourseCell last = run.Cell(run.length - 1);
  if (run.dy == 0) return {'H', {run.first.x, last.x, run.first.y}};
  if (run.dx == 0) return {'V', {run.first.y, last.y, run.first.x}};
  // A stepped run: its first cell lies one row step from the start row.
  return {'D', {run.first.x, last.x, 1, run.first.y - run.dy, run.dy}};
}

}  // namespace

std::vector<WallRecord> WallRecords(const EditedHole& hole) {
  std::vector<Run> runs = LongestRuns(hole);
  EditedHole uncovered = hole;
  std::vector<WallRecord> records;
  auto fresh_cells = [&](const Run& run) {
    int count = 0;
    for (int k = 0; k < run.length; ++k) count += IsWall(uncovered, run.Cell(k));
    return count;
  };
  // Greedy: the run that walls the most cells not yet walled, until no run adds two or more.
  for (;;) {
    int best = -1, best_fresh = 1;
    for (size_t i = 0; i < runs.size(); ++i) {
      const int fresh = fresh_cells(runs[i]);
      if (fresh > best_fresh) {
        best = static_cast<int>(i);
        best_fresh = fresh;
      }
    }
    if (best < 0) break;
    const Run& run = runs[static_cast<size_t>(best)];
    for (int k = 0; k < run.length; ++k) SetWall(uncovered, run.Cell(k), false);
    records.push_back(RecordOf(run));
  }
  for (int y = 0; y < kGridSize; ++y) {
    for (int x = 0; x < kGridSize; ++x) {
      if (IsWall(uncovered, {x, y})) records.push_back({'H', {x, x, y}});
    }
  }
  auto order = [](const WallRecord& r) {
    const int kind = r.type == 'H' ? 0 : r.type == 'V' ? 1 : 2;
    // Across by row, down by column, stepped by the row of the first cell.
    if (r.type == 'H') return std::make_tuple(kind, r.numbers[2], r.numbers[0], 0);
    if (r.type == 'V') return std::make_tuple(kind, r.numbers[2], r.numbers[0], 0);
    return std::make_tuple(kind, r.numbers[3] + r.numbers[4], r.numbers[0], r.numbers[4]);
  };
  std::sort(records.begin(), records.end(),
            [&](const WallRecord& a, const WallRecord& b) { return order(a) < order(b); });
  return records;
}

std::string HoleFileText(const EditedHole& hole) {
  auto line = [](const std::vector<int>& numbers, std::string text) {
    for (size_t i = 0; i < numbers.size(); ++i) {
      if (!text.empty()) text += ',';
      text += std::to_string(numbers[i]);
    }
    return text + "\r\n";
  };
  std::string text = line(
      {hole.reference, hole.par, hole.cup_x, hole.cup_y, hole.tee_width, hole.tee_left, hole.tee_row}, "");
  for (const WallRecord& record : WallRecords(hole))
    text += line(record.numbers, std::string(1, record.type));
  return text;
}

}  // namespace wren
