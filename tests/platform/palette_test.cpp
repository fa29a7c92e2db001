// The course's colours as eyes with the common colour blindness see them. Each colour is simulated
// with the matrices of Machado, Oliveira and Fernandes, "A Physiologically-based Model for
// Simulation of Color Vision Deficiency", IEEE Transactions on Visualization and Computer Graphics
// 15(6), 2009, at severity 1.0 (protanopia, deuteranopia, tritanopia), applied to linear sRGB as
// the authors apply them; then turned into CIE L*a*b* (D65 white) and compared by CIE76 (the
// Euclidean distance): under about 10 two colours are hard to tell apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/render.h"

namespace wren {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Colour = std::array<double, 3>;

struct Vision {
  const char* name;
  Matrix simulation;
};

const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

double Linear(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The colour as the vision sees it, in CIE L*a*b*.
Colour Lab(uint32_t rgb, const Matrix& m) {
  const Colour encoded{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
  Colour linear{};
  for (int i = 0; i < 3; ++i) {
    double sum = 0;
    for (int j = 0; j < 3; ++j) sum += m[i][j] * Linear(encoded[j]);
    linear[i] = std::clamp(sum, 0.0, 1.0);
  }
  const double x = 0.4124564 * linear[0] + 0.3575761 * linear[1] + 0.1804375 * linear[2];
  const double y = 0.2126729 * linear[0] + 0.7151522 * linear[1] + 0.0721750 * linear[2];
  const double z = 0.0193339 * linear[0] + 0.1191920 * linear[1] + 0.9503041 * linear[2];
  const auto f = [](double t) {
    constexpr double d = 6.0 / 29;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
  };
  const double fx = f(x / 0.95047), fy = f(y / 1.0), fz = f(z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double DeltaE(const Colour& a, const Colour& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The smallest difference between the green, the cup, the putter marker and the walls (the ball
// is the walls' colour) as the vision sees them.
double Smallest(const Palette& palette, const Vision& vision) {
  double smallest = 1e9;
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b)
      smallest = std::min(smallest, DeltaE(Lab(palette.course[a], vision.simulation),
                                           Lab(palette.course[b], vision.simulation)));
  return smallest;
}

TEST(Palette, TheClearColoursAreAtLeastFortyApartForEveryVision) {
  struct Row {
    const char* palette_name;
    Palette palette;
    double smallest[4];  // normal, protanopia, deuteranopia, tritanopia
  };
  const Row table[] = {
      // The classic cup and walls: 8.0 apart for protanopia, 18.4 for deuteranopia.
      {"classic", kClassicPalette, {56.6, 8.0, 18.4, 57.0}},
      {"clear", kClearPalette, {93.1, 81.3, 62.7, 52.1}},
  };
  for (const Row& row : table) {
    for (int v = 0; v < 4; ++v) {
      const double smallest = Smallest(row.palette, kVisions[v]);
      EXPECT_NEAR(smallest, row.smallest[v], 0.05) << row.palette_name << ", " << kVisions[v].name;
      if (row.palette == kClearPalette) EXPECT_GE(smallest, 40) << kVisions[v].name;
    }
  }
}

TEST(Palette, TheClearColoursKeepTheLookInThePeriodsSixteen) {
  const uint32_t sixteen[] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                              0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (const uint32_t colour : kClearPalette.course)
    EXPECT_NE(std::find(std::begin(sixteen), std::end(sixteen), colour), std::end(sixteen))
        << std::hex << colour;
  // The green and the walls (with the ball) stay as they were.
  EXPECT_EQ(kClearPalette.course[0], kClassicPalette.course[0]);
  EXPECT_EQ(kClearPalette.course[3], kClassicPalette.course[3]);
  EXPECT_EQ(kClearPalette.course[1], 0x55FFFFu);
  EXPECT_EQ(kClearPalette.course[2], 0xAA0000u);
}

TEST(Palette, OnlyTheCourseDisplayChangesColour) {
  for (const DisplayKind kind : {DisplayKind::Title, DisplayKind::Text, DisplayKind::Course}) {
    Screen screen(kind);
    screen.FilledBox(0, 0, 15, 7, screen.ink());
    screen.FilledBox(16, 0, 23, 7, 1);
    screen.FilledBox(24, 0, 31, 7, 2);
    screen.PutChar(2, 1, 'A');
    RgbImage classic, clear;
    RenderRgb(screen, classic);
    RenderRgb(screen, clear, kClearPalette);
    if (kind == DisplayKind::Course) {
      EXPECT_EQ(clear.pixels[16], 0x55FFFFu);
      EXPECT_EQ(clear.pixels[24], 0xAA0000u);
      EXPECT_EQ(clear.pixels[0], classic.pixels[0]);
    } else {
      EXPECT_EQ(clear.pixels, classic.pixels);
    }
  }
}

}  // namespace
}  // namespace wren
