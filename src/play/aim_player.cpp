#include "play/aim_player.h"

#include <algorithm>
#include <cstring>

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

// The cells of `now` that differ from `start`, added to `stood`.
void AddStood(const CourseGridCells& now, const CourseGridCells& start, CellMask& stood) {
  constexpr size_t kRowBytes = kGridSize * sizeof(int16_t);
  for (size_t row = 0; row < now.size(); row += kGridSize) {
    // Most rows the ball never reached.
    if (std::memcmp(&now[row], &start[row], kRowBytes) == 0) continue;
    for (size_t cell = row; cell < row + kGridSize; ++cell) {
      if (now[cell] != start[cell]) stood.Set(cell);
    }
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
        Strays(g);
        break;
      case MotionEvent::Stepped:
        // Every ball still rolling loses one, which the steps count for all of them at once. A
        // stronger stroke never has less power left, so the balls stop weakest first.
        steps_ = steps_ + 1;
        for (; weakest_ <= kStrengths && Power(weakest_) < 0; ++weakest_) {
          ends_[weakest_] = {Outcome::Rests, {Whole(g.BallX), Whole(g.BallY)}};
        }
        Strays(g);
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
    Settle(g);
    return ends_;
  }

 private:
  void Strays(const Game& g) {
    if (stood_ && !settled_ && !(OnGrid(g.BallX) && OnGrid(g.BallY))) strayed_ = true;
  }

  void Settle(const Game& g) {
    if (settled_) return;
    settled_ = true;
    if (!stood_) return;
    if (strayed_) {
      stood_->SetAll();
    } else {
      AddStood(g.CourseGrid, *start_, *stood_);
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
  // strongest key struck and followed.
  g_.CourseGrid = start_;
  g_.BallX = static_cast<float>(at.x);
  g_.BallY = static_cast<float>(at.y);
  if (int16_t* cell = GridCell(g_, at.x, at.y)) *cell = kWall;
  g_.TeeBallX = kAwayX;
  g_.TeeBallY = kAwayY;
  g_.StrokeCount = 1;
  g_.PutterDirection = static_cast<float>(direction);
  AimPutter(g_);
  g_.ShotKey = "10";
  watch_->Start(&start_, stood);
  StrikeBall(g_, watch_.get());
  return watch_->Finish(g_);
}

}  // namespace wren
