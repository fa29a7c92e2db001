// Whether a hole can be played: from each tee cell, the fewest strokes that surely hole out. Every
// aim and strength is played from every place the ball can come to rest, blind, with the game's own
// shot entry and ball motion; a ball that meets the cup too fast pops out at random, so such strokes
// never count.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "course/course_grid.h"
#include "course/hole_file.h"
#include "play/work_crew.h"
#include "state/game.h"

namespace wren {

constexpr int kNoWay = -1;  // fewest strokes when the cup cannot be reached for sure

// What the search needs of a hole: its cells as the hole file leaves them (3 for a wall, 0 for the
// rest), the cup and the cells a ball may be teed on.
struct HoleLayout {
  std::array<int16_t, kGridSize * kGridSize> grid{};
  CourseCell cup;
  std::vector<CourseCell> tees;
  bool operator==(const HoleLayout&) const = default;
};

struct TeeResult {
  int x = 0, y = 0;
  bool on_green = false;
  int fewest = kNoWay;
  // Of the 160 strokes from this cell (16 directions, 10 strengths), when surveyed: sure holes in
  // one, strokes whose end is luck (the cup met too fast), and strokes that leave the green.
  int aces = 0, luck = 0, away = 0;
  bool operator==(const TeeResult&) const = default;
};

struct HoleSearchResult {
  bool cup_on_green = false;
  std::vector<TeeResult> tees;
  int best = kNoWay, worst = kNoWay;  // fewest strokes from the best and the worst tee cell
  int places = 0;                     // resting places whose strokes were played
  bool complete = true;               // false when the search was told to stop
  bool afresh = true;                 // nothing was kept from a layout searched before
  bool operator==(const HoleSearchResult&) const = default;
};

// One shot: the putter's place 1..16 around the ball and the strength 1..10.
struct Shot {
  int direction = 0;
  int strength = 0;
};

// Searches every tee cell of `layout` with `workers` threads (the results are the same for any
// number); with `survey`, also counts how the 160 strokes from each tee cell end. When `stop`
// becomes true the search gives up soon after, incomplete.
HoleSearchResult SearchHole(const HoleLayout& layout, bool survey, const std::atomic<bool>* stop = nullptr,
                            int workers = MachineWorkers());
// The same, giving up, incomplete, once it would play the strokes of more than `most_places`
// resting places: a hole of many is not worth the time to whoever only wants a simple one. Where it
// gives up depends on the layout alone, not on the workers or the machine.
HoleSearchResult SearchSimpleHole(const HoleLayout& layout, int most_places, int workers = MachineWorkers());

// Searches one hole as it changes (the editor's): what the strokes from a resting place gave is
// kept for the next layout unless a cell they looked at changed, or the cup moved. When a change
// touches most of what is known, the search starts afresh, which is no dearer. The results are those
// SearchHole gives; only the work differs.
class HoleSearcher {
 public:
  // Without `keep`, every search starts afresh, as SearchHole does.
  explicit HoleSearcher(bool keep = true, int workers = MachineWorkers());
  ~HoleSearcher();
  HoleSearcher(const HoleSearcher&) = delete;
  HoleSearcher& operator=(const HoleSearcher&) = delete;

  HoleSearchResult Search(const HoleLayout& layout, bool survey, const std::atomic<bool>* stop = nullptr,
                          int most_places = 0);

 private:
  class Places;
  friend std::optional<Shot> FirstSureStroke(const HoleLayout&, CourseCell, CourseCell);
  std::unique_ptr<Places> places_;
};

// The first stroke of a fewest-strokes sure way into the cup from `from`, a ball that leaves the
// green going back to `tee`; nothing when there is no sure way.
std::optional<Shot> FirstSureStroke(const HoleLayout& layout, CourseCell from, CourseCell tee);

// The layout of a hole as the game's reader read it.
HoleLayout LayoutOfHole(const HoleFileContents& hole);

// The cells the round may tee a ball on: floor(random() x width) + left of `row`, 0 <= random() < 1.
std::vector<CourseCell> TeeCells(int width, int left, int row);

}  // namespace wren
