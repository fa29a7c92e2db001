#include "frontends/picture/sharp_scale.h"

#include <algorithm>
#include <cstring>

namespace wren {

namespace {

// Red and blue in one multiplication, green in another; rounded to the nearest step.
uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t keep = 256 - weight;
  const uint32_t red_blue = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight + 0x800080) >> 8;
  const uint32_t green = ((a & 0x00FF00) * keep + (b & 0x00FF00) * weight + 0x008000) >> 8;
  return (red_blue & 0xFF00FF) | (green & 0x00FF00);
}

// The outputs [first, end) whose taps reach into the source pixels [from, to): taps only grow
// along an axis, so both ends are found by halving.
std::pair<int, int> Reaching(const std::vector<SharpScaler::Tap>& taps, int from, int to) {
  const auto first = std::partition_point(
      taps.begin(), taps.end(), [&](const SharpScaler::Tap& t) { return std::max(t.a, t.b) < from; });
  const auto end = std::partition_point(first, taps.end(),
                                        [&](const SharpScaler::Tap& t) { return std::min(t.a, t.b) < to; });
  return {static_cast<int>(first - taps.begin()), static_cast<int>(end - taps.begin())};
}

}  // namespace

std::vector<SharpScaler::Tap> SharpScaler::Taps(int source, int copies, int size) {
  std::vector<Tap> taps(static_cast<size_t>(std::max(size, 0)));
  const long copied = static_cast<long>(source) * copies;
  for (int i = 0; i < size; ++i) {
    // The output pixel's centre among the copied pixels' centres, in steps of 1 / (2 size): the
    // smoothing blends the two copied pixels around it, and edge pixels reach past no edge.
    const long twice = (2L * i + 1) * copied - size;
    long left = twice >= 0 ? twice / (2L * size) : -1;
    const long rest = twice - left * 2L * size;
    uint32_t weight = static_cast<uint32_t>((rest * 256 + size) / (2L * size));
    long right = left + 1;
    left = std::clamp(left, 0L, copied - 1);
    right = std::clamp(right, 0L, copied - 1);
    Tap& t = taps[static_cast<size_t>(i)];
    t.a = static_cast<int>(left / copies);
    t.b = static_cast<int>(right / copies);
    if (weight >= 256) t.a = t.b;
    if (t.a == t.b) weight = 0;
    t.weight = weight;
  }
  return taps;
}

bool SharpScaler::PrepareTaps(const RgbImage& picture, const Frame& frame) {
  if (picture.width <= 0 || picture.height <= 0 || frame.width <= 0 || frame.height <= 0) return false;
  if (picture.width != taps_for_[0] || picture.height != taps_for_[1] || frame.width != taps_for_[2] ||
      frame.height != taps_for_[3]) {
    const Prescale p = SharpPrescale(picture.width, picture.height, frame);
    across_ = Taps(picture.width, p.across, frame.width);
    down_ = Taps(picture.height, p.down, frame.height);
    taps_for_ = {picture.width, picture.height, frame.width, frame.height};
  }
  return true;
}

const uint32_t* SharpScaler::ScaledRow(const RgbImage& picture, int row, int from, int to) {
  for (int i = 0; i < 2; ++i)
    if (scaled_rows_[i] == row) return scaled_[i].data();
  // Rows are asked for in order, so the older of the two is the one to drop.
  const int slot = scaled_rows_[0] < scaled_rows_[1] ? 0 : 1;
  std::vector<uint32_t>& out = scaled_[slot];
  out.resize(across_.size());
  const uint32_t* in = &picture.pixels[static_cast<size_t>(row) * picture.width];
  for (int x = from; x < to; ++x) {
    const Tap& t = across_[static_cast<size_t>(x)];
    out[x] = t.weight ? Blend(in[t.a], in[t.b], t.weight) : in[t.a];
  }
  scaled_rows_[slot] = row;
  return out.data();
}

PixelRect SharpScaler::Covering(const RgbImage& picture, const Frame& frame, const PixelRect& area) {
  if (area.empty() || !PrepareTaps(picture, frame)) return {};
  const auto [left, right] = Reaching(across_, area.x, area.x + area.width);
  const auto [top, bottom] = Reaching(down_, area.y, area.y + area.height);
  if (right <= left || bottom <= top) return {};
  return {frame.x + left, frame.y + top, right - left, bottom - top};
}

void SharpScaler::ScaleArea(const RgbImage& picture, const Frame& frame, uint32_t* out, int pitch,
                            const PixelRect& area) {
  if (area.empty() || !PrepareTaps(picture, frame)) return;
  const int from = std::max(area.x - frame.x, 0), to = std::min(area.x + area.width - frame.x, frame.width);
  const int top = std::max(area.y - frame.y, 0),
            bottom = std::min(area.y + area.height - frame.y, frame.height);
  if (to <= from) return;
  // The picture's pixels change between calls, and so may the columns: no row scaled before is kept.
  scaled_rows_[0] = scaled_rows_[1] = -1;
  const size_t count = static_cast<size_t>(to - from);
  for (int fy = top; fy < bottom; ++fy) {
    uint32_t* inside = out + static_cast<size_t>(fy + frame.y) * pitch + frame.x + from;
    const Tap& t = down_[static_cast<size_t>(fy)];
    const uint32_t* upper = ScaledRow(picture, t.a, from, to) + from;
    if (t.weight == 0) {
      std::memcpy(inside, upper, count * sizeof(uint32_t));
      continue;
    }
    const uint32_t* lower = ScaledRow(picture, t.b, from, to) + from;
    for (size_t x = 0; x < count; ++x) inside[x] = Blend(upper[x], lower[x], t.weight);
  }
}

void SharpScaler::Scale(const RgbImage& picture, const Frame& frame, uint32_t* out, int pitch, int width,
                        int height) {
  const bool drawn = PrepareTaps(picture, frame);
  for (int y = 0; y < height; ++y) {
    uint32_t* line = out + static_cast<size_t>(y) * pitch;
    const int fy = y - frame.y;
    if (!drawn || fy < 0 || fy >= frame.height) {
      std::fill(line, line + width, 0);
      continue;
    }
    std::fill(line, line + frame.x, 0);
    std::fill(line + frame.x + frame.width, line + width, 0);
  }
  if (drawn) ScaleArea(picture, frame, out, pitch, {frame.x, frame.y, frame.width, frame.height});
}

}  // namespace wren
