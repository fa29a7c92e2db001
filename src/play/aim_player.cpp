#include "play/aim_player.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/numbers.h"
#include "play/ball_motion.h"
#include "play/shot_entry.h"

namespace wren {

namespace {

// Where a ball that leaves the green is sent: far off the grid, so that the motion's "back to the
// tee" can be told from a ball that stops on a tee cell, and one search serves every tee cell.
constexpr float kAwayX = -1000, kAwayY = -1000;

// An open cell as the strokes start on it. The motion treats any code but 3 as open and writes 0
// or 3 where the ball goes, so the cells a stroke visited are those that no longer hold it.
constexpr int16_t kUntouched = 4;

// Where a ball stands: a whole number, as the console rounds it.
int Whole(float v) {
  return v > -1000 && v < 1000 ? static_cast<int>(v < 0 ? v - 0.5f : v + 0.5f) : Round(v);
}

bool OnGrid(float v) {
  return v >= 0 && v <= kGridSize - 1;
}

// Which of the sixteen cells from `now` differ from those from `start`, a bit each. After every aim
// the editor plays: where the processor compares sixteen at once, so.
uint16_t ChangedOfSixteen(const int16_t* now, const int16_t* start) {
#if defined(__SSE2__)
  const auto load = [](const int16_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
  const __m128i same = _mm_packs_epi16(_mm_cmpeq_epi16(load(now), load(start)),
                                       _mm_cmpeq_epi16(load(now + 8), load(start + 8)));
  return static_cast<uint16_t>(~_mm_movemask_epi8(same));
#else
  uint16_t changed = 0;
  for (int i = 0; i < 16; ++i) changed |= static_cast<uint16_t>(now[i] != start[i]) << i;
  return changed;
#endif
}

static_assert(kGridSize * kGridSize % 16 == 0);

// The cells of `now` that differ from `start`, added to `changed`.
void AddChanged(const CourseGridCells& now, const CourseGridCells& start, CellMask& changed) {
  for (size_t cell = 0; cell < now.size(); cell += 16) {
    if (const uint16_t bits = ChangedOfSixteen(&now[cell], &start[cell])) changed.AddSixteen(cell, bits);
  }
}

// Puts the cells of `now` that differ from `start` back as they were, and adds them to `changed`
// when it is given: much less than copying the whole grid, since a stroke changes few cells.
void PutBack(CourseGridCells& now, const CourseGridCells& start, CellMask* changed) {
  for (size_t cell = 0; cell < now.size(); cell += 16) {
    const uint16_t bits = ChangedOfSixteen(&now[cell], &start[cell]);
    if (bits == 0) continue;
    std::copy_n(&start[cell], 16, &now[cell]);
    if (changed) changed->AddSixteen(cell, bits);
  }
}

}  // namespace

CellMask CellMask::Spread() const {
  CellMask spread;
  for (int y = 0; y < kGridSize; ++y) {
    for (int x = 0; x < kGridSize; ++x) {
      if (!Test(static_cast<size_t>(y) * kGridSize + x)) continue;
      for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, kGridSize - 1); ++ny) {
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, kGridSize - 1); ++nx) {
          spread.Set(static_cast<size_t>(ny) * kGridSize + nx);
        }
      }
    }
  }
  return spread;
}

bool CellMask::Meets(const CellMask& other) const {
  uint64_t common = 0;
  for (size_t i = 0; i < kWords; ++i) common |= words_[i] & other.words_[i];
  return common != 0;
}

CellMask& CellMask::operator|=(const CellMask& other) {
  for (size_t i = 0; i < kWords; ++i) words_[i] |= other.words_[i];
  return *this;
}

// Follows the strongest stroke of one aim and keeps, for every weaker one, the power it would have
// at each turn of the same path: where each runs out of power, and what each does on the cup.
class AimPlayer::EveryStrength final : public MotionWatch {
 public:
  void Start(const CourseGridCells* start, CellMask* stood) {
    for (int s = 1; s <= kStrengths; ++s) power_[s] = 13.0f * static_cast<float>(s);
    steps_ = 0;
    weakest_ = 1;
    start_ = start;
    stood_ = stood;
    settled_ = strayed_ = false;
  }

  void Seen(MotionEvent event, const Game& g) override {
    switch (event) {
      case MotionEvent::Bounced:
        for (int s = weakest_; s <= kStrengths; ++s) power_[s] = PowerAfterBounce(Power(s)) + steps_;
        // A bounce may shift the ball onto a cell without putting it there (a pocket's corner), and
        // the cup's cell keeps its code: this stand is noted as it happens.
        Stands(g, true);
        break;
      case MotionEvent::Stepped:
        // Every ball still rolling loses one, which the steps count for all of them at once. A
        // stronger stroke never has less power left, so the balls stop weakest first.
        steps_ = steps_ + 1;
        for (; weakest_ <= kStrengths && Power(weakest_) < 0; ++weakest_) {
          ends_[weakest_] = {Outcome::Rests, {Whole(g.BallX), Whole(g.BallY)}};
        }
        Stands(g, false);
        break;
      case MotionEvent::OnTheCup:
        // Every ball still rolling gets here: it drops, or pops out where luck decides. What the
        // strongest does after that tells nothing more.
        for (; weakest_ <= kStrengths; ++weakest_) {
          const bool drops = Power(weakest_) < kDroppingPower;
          ends_[weakest_] = {drops ? Outcome::Holed : Outcome::Luck, {}};
        }
        Settle(g);
        break;
    }
  }

  // After the motion: the balls still rolling when the strongest was stuck or left the green.
  const AimEnds& Finish(const Game& g) {
    const bool away = g.BallX == kAwayX;
    for (; weakest_ <= kStrengths; ++weakest_) {
      ends_[weakest_] =
          away ? StrokeEnd{Outcome::Away, {}} : StrokeEnd{Outcome::Rests, {Whole(g.BallX), Whole(g.BallY)}};
    }
    return ends_;
  }

  // Where the cells the ball stood on still go once the stroke is over: nowhere when they are not
  // wanted, were taken on the cup, or are every cell since the ball strayed.
  CellMask* Unsettled() {
    if (!stood_ || settled_) return nullptr;
    if (!strayed_) return stood_;
    stood_->SetAll();
    return nullptr;
  }

 private:
  // The ball stands where the motion left it; `note` when the grid may not show it.
  void Stands(const Game& g, bool note) {
    if (!stood_ || settled_) return;
    if (!OnGrid(g.BallX) || !OnGrid(g.BallY)) {
      strayed_ = true;
    } else if (note) {
      stood_->Set(static_cast<size_t>(Whole(g.BallY)) * kGridSize + Whole(g.BallX));
    }
  }

  // Every strength's end is known before the stroke is over: the cells it stood on so far are all
  // that counts.
  void Settle(const Game& g) {
    if (!stood_ || settled_) return;
    settled_ = true;
    if (strayed_) {
      stood_->SetAll();
    } else {
      AddChanged(g.CourseGrid, *start_, *stood_);
    }
  }

  // The power a stroke of `strength` has left. All are whole numbers, so taking the steps off
  // later gives exactly what taking each off at once gives.
  float Power(int strength) const { return power_[strength] - steps_; }

  std::array<float, kStrengths + 1> power_{};  // by strength, before the steps
  float steps_ = 0;                            // taken since the stroke began
  int weakest_ = 1;                            // the weakest strength whose ball still rolls
  AimEnds ends_{};
  const CourseGridCells* start_ = nullptr;
  CellMask* stood_ = nullptr;
  bool settled_ = false;  // every strength's end is known
  bool strayed_ = false;  // the ball went off the grid before that
};

AimPlayer::AimPlayer() : watch_(std::make_unique<EveryStrength>()) {
  console_.SetBlind(true);
  g_.HoleNumber = 1;
  g_.PlayerIndex = 1;
}

AimPlayer::~AimPlayer() = default;

void AimPlayer::SetHole(const CourseGridCells& grid, CourseCell cup) {
  g_.CourseGrid = grid;
  for (int16_t& cell : g_.CourseGrid) {
    if (cell == 0) cell = kUntouched;
  }
  g_.CupX = static_cast<float>(cup.x);
  g_.CupY = static_cast<float>(cup.y);
  g_.PlotX = g_.CupX;
  g_.PlotY = g_.CupY;
  g_.DrawColour = 1;
  PlotCell(g_);
  start_ = g_.CourseGrid;
}

const AimEnds& AimPlayer::Play(CourseCell at, int direction, CellMask* stood) {
  // As the game plays a stroke: the cup and the ball on the course, the putter aimed, the
  // strongest key struck and followed. The grid is as every stroke starts: the last one's cells
  // were put back.
  g_.BallX = static_cast<float>(at.x);
  g_.BallY = static_cast<float>(at.y);
  if (int16_t* cell = GridCell(g_, at.x, at.y)) *cell = kWall;
  g_.TeeBallX = kAwayX;
  g_.TeeBallY = kAwayY;
  g_.StrokeCount = 1;
  g_.PutterDirection = static_cast<float>(direction);
  AimPutter(g_);
  g_.ShotKey = "10";
  // Where the ball starts: the cup's cell, for a tee cell on it, would not show it.
  if (stood && at.x >= 0 && at.y >= 0 && at.x < kGridSize && at.y < kGridSize)
    stood->Set(static_cast<size_t>(at.y) * kGridSize + at.x);
  watch_->Start(&start_, stood);
  StrikeBall(g_, watch_.get());
  const AimEnds& ends = watch_->Finish(g_);
  PutBack(g_.CourseGrid, start_, watch_->Unsettled());
  return ends;
}

}  // namespace wren
