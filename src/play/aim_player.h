// One aim from a resting place, every strength at once, played blind with the game's own shot entry
// and ball motion: the search for a hole's fewest strokes is made of these. Each thread of a search
// has a player of its own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "course/course_grid.h"
#include "platform/console.h"
#include "state/game.h"

namespace wren {

constexpr int kDirections = 16;  // the putter's places around the ball
constexpr int kStrengths = 10;

using CourseGridCells = std::array<int16_t, kGridSize * kGridSize>;

// Cells of the grid, one bit each, at 40y + x.
class CellMask {
 public:
  static constexpr size_t kWords = (kGridSize * kGridSize + 63) / 64;

  void Set(size_t cell) { words_[cell / 64] |= uint64_t{1} << (cell % 64); }
  // Bit i of `cells` stands for the cell first + i; `first` is a multiple of 16.
  void AddSixteen(size_t first, uint16_t cells) { words_[first / 64] |= uint64_t{cells} << (first % 64); }
  void SetAll() { words_.fill(~uint64_t{0}); }
  void Clear() { words_.fill(0); }
  // The cells and their eight neighbours.
  CellMask Spread() const;
  bool Meets(const CellMask& other) const;
  CellMask& operator|=(const CellMask& other);
  bool Test(size_t cell) const { return (words_[cell / 64] >> (cell % 64)) & 1; }

 private:
  std::array<uint64_t, kWords> words_{};
};

enum class Outcome : uint8_t { Holed, Rests, Away, Luck };

// How a stroke ends: in the cup, resting on a cell, off the green (back to the tee), or on the cup
// too fast, where luck decides.
struct StrokeEnd {
  Outcome outcome = Outcome::Rests;
  CourseCell place;  // where the ball rests
  bool operator==(const StrokeEnd&) const = default;
};
using AimEnds = std::array<StrokeEnd, kStrengths + 1>;  // by strength, 1..10

class AimPlayer {
 public:
  AimPlayer();
  ~AimPlayer();
  AimPlayer(const AimPlayer&) = delete;
  AimPlayer& operator=(const AimPlayer&) = delete;

  // From now on the strokes are played on `grid` (3 for a wall, 0 for the rest) with the cup at `cup`.
  void SetHole(const CourseGridCells& grid, CourseCell cup);

  // Every strength of the aim `direction` (1..16) from `at`. With `stood`, also adds the cells the
  // ball stood on until every strength's end was known: the motion looks no further than one cell
  // from the ball, so these and their neighbours are all that the ends depend on, the cup aside.
  // A ball that strays off the grid could look anywhere, and then marks every cell.
  const AimEnds& Play(CourseCell at, int direction, CellMask* stood);

 private:
  class EveryStrength;

  CourseGridCells start_{};  // as every stroke starts: open cells untouched, the cup plotted
  NoFrontend frontend_;
  MemoryFileStore files_;
  Console console_{frontend_, files_};
  Game g_{console_};
  std::unique_ptr<EveryStrength> watch_;
};

}  // namespace wren
