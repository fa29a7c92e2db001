#include "play/hole_search.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "platform/numbers.h"
#include "play/aim_player.h"

namespace wren {

namespace {

// Places of the queue taken up at a time: the strokes of those not yet known are played together,
// spread over the workers. The batches depend on the queue alone, so the places played are the same
// for any number of workers, and a search that kept places from the layout before plays a part of
// what a fresh one plays.
constexpr size_t kBatch = 16;

// One distinct sure end of the strokes from a place, and the first stroke that gives it.
struct Way {
  Outcome outcome;  // Holed, Rests or Away
  int slot;         // where a resting ball lies
  Shot first;
};

// What the strokes from one resting place gave, and the cells the balls stood on meanwhile.
struct Known {
  bool worked = false;
  std::vector<Way> ways;
  CellMask stood;
};

// One aim of a batch, as a worker played it.
struct PlayedAim {
  AimEnds ends;
  CellMask stood;
};

int PlaceKey(CourseCell p) {
  return (p.x + 1000) * 4096 + (p.y + 1000);
}

bool Drops(const AimEnds& ends) {
  return std::any_of(ends.begin() + 1, ends.end(),
                     [](const StrokeEnd& e) { return e.outcome == Outcome::Holed; });
}

}  // namespace

// The searches of one hole, keeping what the strokes from each resting place gave as long as no
// cell they looked at changes. Every place has a slot: a cell of the grid is its own, and the rare
// place off the grid gets one after them.
class HoleSearcher::Places {
 public:
  Places(bool keep, int workers) : keep_(keep), crew_(workers) {
    for (int worker = 0; worker < crew_.workers(); ++worker)
      players_.push_back(std::make_unique<AimPlayer>());
    for (int y = 0; y < kGridSize; ++y) {
      for (int x = 0; x < kGridSize; ++x) cells_.push_back({x, y});
    }
    known_.resize(cells_.size());
    seen_.resize(cells_.size());
    marks_.resize(cells_.size());
  }

  // From now on strokes are played on `layout`; what they gave on the one before is kept where
  // nothing they looked at changed, unless that is little of it. Says whether nothing was kept.
  bool Relayout(const HoleLayout& layout) {
    bool afresh = !keep_ || !(layout.cup == cup_);
    if (!afresh) {
      CellMask changed;
      bool any = false;
      for (size_t i = 0; i < layout.grid.size(); ++i) {
        if (layout.grid[i] != walls_[i]) {
          changed.Set(i);
          any = true;
        }
      }
      if (any) afresh = !Forget(changed.Spread());
    }
    if (afresh) ForgetAll();
    walls_ = layout.grid;
    cup_ = layout.cup;
    for (const auto& player : players_) player->SetHole(layout.grid, layout.cup);
    return worked_slots_.empty();
  }

  // `most_places`: 0, or the most resting places whose strokes may be played before giving up.
  void Begin(const std::atomic<bool>* stop, int most_places = 0) {
    stop_ = stop;
    worked_out_ = 0;
    most_places_ = most_places;
    over_budget_ = false;
  }
  bool stopped() const { return over_budget_ || (stop_ && stop_->load(std::memory_order_relaxed)); }
  int worked_out() const { return worked_out_; }

  struct Found {
    int strokes;
    Shot first;  // the first stroke of the way
  };

  // The fewest strokes from `from` that surely hole out, a ball that leaves the green going back to
  // `tee`: breadth first over the resting places. Nothing when there is no sure way, or when told
  // to stop.
  std::optional<Found> Seek(CourseCell from, CourseCell tee) {
    ++generation_;
    const int tee_slot = Slot(tee);
    queue_.clear();
    const auto visit = [&](int slot, int strokes, Shot first) {
      if (seen_[slot] == generation_) return;
      seen_[slot] = generation_;
      queue_.push_back({slot, strokes, first});
    };
    visit(Slot(from), 0, {});
    for (size_t head = 0; head < queue_.size();) {
      const size_t end = std::min(queue_.size(), head + kBatch);
      if (!WorkOut(head, end)) return std::nullopt;
      for (; head < end; ++head) {
        const Queued at = queue_[head];
        for (const Way& way : known_[at.slot].ways) {
          const Shot first = at.strokes == 0 ? way.first : at.first;
          if (way.outcome == Outcome::Holed) return Found{at.strokes + 1, first};
          visit(way.outcome == Outcome::Away ? tee_slot : way.slot, at.strokes + 1, first);
        }
      }
    }
    return std::nullopt;
  }

  // How the 160 strokes from `tee` end.
  void Survey(TeeResult& tee) {
    batch_.assign(1, Slot({tee.x, tee.y}));
    Play(true);
    for (int direction = 1; direction <= kDirections; ++direction) {
      const AimEnds& ends = played_[direction - 1].ends;
      for (int strength = 1; strength <= kStrengths; ++strength) {
        switch (ends[strength].outcome) {
          case Outcome::Holed:
            ++tee.aces;
            break;
          case Outcome::Luck:
            ++tee.luck;
            break;
          case Outcome::Away:
            ++tee.away;
            break;
          case Outcome::Rests:
            break;
        }
      }
    }
  }

 private:
  struct Queued {
    int slot;
    int strokes;  // taken to get there
    Shot first;   // the first of them
  };

  int Slot(CourseCell place) {
    if (place.x >= 0 && place.y >= 0 && place.x < kGridSize && place.y < kGridSize)
      return place.y * kGridSize + place.x;
    const auto [it, fresh] = off_grid_.try_emplace(PlaceKey(place), static_cast<int>(cells_.size()));
    if (fresh) {
      cells_.push_back(place);
      known_.emplace_back();
      seen_.push_back(0);
      marks_.push_back(0);
    }
    return it->second;
  }

  // Forgets the places whose balls stood on a cell of `near`, unless that is most of them: then
  // nothing is forgotten, and false returned.
  bool Forget(const CellMask& near) {
    const auto touched = [&](int slot) { return known_[slot].stood.Meets(near); };
    const size_t count = std::count_if(worked_slots_.begin(), worked_slots_.end(), touched);
    if (count * 2 > worked_slots_.size()) return false;
    std::erase_if(worked_slots_, [&](int slot) {
      if (!touched(slot)) return false;
      known_[slot] = Known{};
      return true;
    });
    return true;
  }

  void ForgetAll() {
    for (const int slot : worked_slots_) known_[slot] = Known{};
    worked_slots_.clear();
  }

  // Plays the strokes of the places of the queue from `head` to `end` not known yet. False when told
  // to stop meanwhile.
  bool WorkOut(size_t head, size_t end) {
    batch_.clear();
    for (size_t i = head; i < end; ++i) {
      if (!known_[queue_[i].slot].worked) batch_.push_back(queue_[i].slot);
    }
    if (batch_.empty()) return true;
    if (most_places_ > 0 && worked_out_ + static_cast<int>(batch_.size()) > most_places_) {
      over_budget_ = true;
      return false;
    }
    Play(false);
    if (stopped()) return false;
    for (size_t place = 0; place < batch_.size(); ++place) Keep(place);
    worked_out_ += static_cast<int>(batch_.size());
    return true;
  }

  // Every aim from every place of the batch, spread over the crew. Unless `every` aim is wanted, the
  // aims after one that drops a ball are not needed, and are left out where they have not begun.
  void Play(bool every) {
    const size_t count = batch_.size() * kDirections;
    played_.resize(count);
    for (size_t place = 0; place < batch_.size(); ++place) first_drop_[place].store(kDirections + 1);
    crew_.Run(count, [&](int worker, size_t item) {
      if (stopped()) return;
      const size_t place = item / kDirections;
      const int direction = static_cast<int>(item % kDirections) + 1;
      if (!every && direction > first_drop_[place].load(std::memory_order_relaxed)) return;
      PlayedAim& aim = played_[item];
      CellMask* stood = keep_ && !every ? &aim.stood : nullptr;
      if (stood) stood->Clear();
      aim.ends = players_[worker]->Play(cells_[batch_[place]], direction, stood);
      if (every || !Drops(aim.ends)) return;
      int first = first_drop_[place].load(std::memory_order_relaxed);
      while (direction < first && !first_drop_[place].compare_exchange_weak(first, direction)) {
      }
    });
  }

  // The distinct sure ends of the strokes of the batch's `place`, in the order of aim and then
  // strength, each with the first stroke that gives it; a drop alone, since nothing beats it.
  void Keep(size_t place) {
    const int slot = batch_[place];
    ways_.clear();
    CellMask stood;
    ++mark_;
    bool away = false;
    const int last = std::min(first_drop_[place].load(), kDirections);
    for (int direction = 1; direction <= last && !(ways_.size() == 1 && ways_[0].outcome == Outcome::Holed);
         ++direction) {
      const PlayedAim& aim = played_[place * kDirections + direction - 1];
      if (keep_) stood |= aim.stood;
      for (int strength = 1; strength <= kStrengths; ++strength) {
        const StrokeEnd& end = aim.ends[strength];
        const Shot stroke{direction, strength};
        if (end.outcome == Outcome::Holed) {
          ways_.assign(1, {Outcome::Holed, -1, stroke});
          break;
        }
        if (end.outcome == Outcome::Away && !away) {
          away = true;
          ways_.push_back({Outcome::Away, -1, stroke});
        } else if (end.outcome == Outcome::Rests) {
          const int to = Slot(end.place);
          if (marks_[to] == mark_) continue;
          marks_[to] = mark_;
          ways_.push_back({Outcome::Rests, to, stroke});
        }
      }
    }
    Known& known = known_[slot];
    known.worked = true;
    known.ways = ways_;
    known.stood = stood;
    worked_slots_.push_back(slot);
  }

  const bool keep_;  // what the strokes gave is kept for the next layout
  WorkCrew crew_;
  std::vector<std::unique_ptr<AimPlayer>> players_;  // one for each worker
  CourseGridCells walls_{};                          // the layout's cells
  CourseCell cup_{-1, -1};
  const std::atomic<bool>* stop_ = nullptr;
  int worked_out_ = 0;
  int most_places_ = 0;
  bool over_budget_ = false;

  std::vector<CourseCell> cells_;  // by slot
  std::unordered_map<int, int> off_grid_;
  std::vector<Known> known_;  // by slot
  std::vector<int> worked_slots_;

  std::vector<Queued> queue_;
  std::vector<uint32_t> seen_;  // by slot: the search that queued it
  uint32_t generation_ = 0;

  std::vector<int> batch_;  // slots
  std::vector<PlayedAim> played_;
  std::array<std::atomic<int>, kBatch> first_drop_{};  // by place of the batch: the first aim that drops
  std::vector<Way> ways_;
  std::vector<uint32_t> marks_;  // by slot: the place whose ways hold it
  uint32_t mark_ = 0;
};

namespace {

bool OnGreen(const HoleLayout& layout, CourseCell cell) {
  if (cell.x < 0 || cell.y < 0 || cell.x >= kGridSize || cell.y >= kGridSize) return false;
  return layout.grid[static_cast<size_t>(cell.y) * kGridSize + cell.x] == 0;
}

}  // namespace

HoleSearcher::HoleSearcher(bool keep, int workers) : places_(std::make_unique<Places>(keep, workers)) {}
HoleSearcher::~HoleSearcher() = default;

HoleSearchResult HoleSearcher::Search(const HoleLayout& layout, bool survey, const std::atomic<bool>* stop,
                                      int most_places) {
  HoleSearchResult result;
  result.cup_on_green = OnGreen(layout, layout.cup);
  result.afresh = places_->Relayout(layout);
  places_->Begin(stop, most_places);
  for (const CourseCell& cell : layout.tees) {
    TeeResult tee{cell.x, cell.y, OnGreen(layout, cell), kNoWay};
    if (tee.on_green && result.cup_on_green) {
      if (const auto found = places_->Seek(cell, cell)) tee.fewest = found->strokes;
      if (survey) places_->Survey(tee);
    }
    result.tees.push_back(tee);
  }
  for (const TeeResult& tee : result.tees) {
    if (tee.fewest == kNoWay) continue;
    result.best = result.best == kNoWay ? tee.fewest : std::min(result.best, tee.fewest);
  }
  for (const TeeResult& tee : result.tees) {
    result.worst = tee.fewest == kNoWay ? kNoWay : std::max(result.worst, tee.fewest);
    if (tee.fewest == kNoWay) break;
  }
  result.places = places_->worked_out();
  result.complete = !places_->stopped();
  return result;
}

std::optional<Shot> FirstSureStroke(const HoleLayout& layout, CourseCell from, CourseCell tee) {
  HoleSearcher::Places places(false, 1);
  places.Relayout(layout);
  places.Begin(nullptr);
  const auto found = places.Seek(from, tee);
  return found ? std::optional<Shot>(found->first) : std::nullopt;
}

HoleSearchResult SearchHole(const HoleLayout& layout, bool survey, const std::atomic<bool>* stop,
                            int workers) {
  // Nothing is kept for another layout, so the cells the strokes looked at need not be noted.
  return HoleSearcher(false, workers).Search(layout, survey, stop);
}

HoleSearchResult SearchSimpleHole(const HoleLayout& layout, int most_places, int workers) {
  return HoleSearcher(false, workers).Search(layout, false, nullptr, most_places);
}

HoleLayout LayoutOfHole(const HoleFileContents& hole) {
  HoleLayout layout;
  layout.grid = hole.grid;
  layout.cup = {Round(hole.cup_x), Round(hole.cup_y)};
  layout.tees = TeeCells(Round(hole.tee_width), Round(hole.tee_left), Round(hole.tee_row));
  return layout;
}

std::vector<CourseCell> TeeCells(int width, int left, int row) {
  const int first = width < 0 ? left + width : left;
  const int last = width > 0 ? left + width - 1 : (width < 0 ? left - 1 : left);
  std::vector<CourseCell> cells;
  for (int x = first; x <= last; ++x) cells.push_back({x, row});
  return cells;
}

}  // namespace wren
