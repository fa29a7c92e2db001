// A course display with an empty green, a ball to strike and a random source the test scripts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "course/course_grid.h"
#include "play/ball_motion.h"
#include "shell/title_screen.h"
#include "support/harness.h"
#include "support/scripted_random.h"

namespace wren::test {

class GreenFixture : public ::testing::Test {
 protected:
  GreenFixture() {
    g.BallSprite = kBallSprite;
    g.BlankSprite = kBlankSprite;
    h.console.SelectDisplay(DisplayKind::Course);
    h.console.SetPace(1);
    h.console.SetRandomSource(random);
    g.CupX = 38;  // out of the way unless a test moves it
    g.CupY = 2;
    g.TeeBallX = 5;
    g.TeeBallY = 36;
    g.PlayerIndex = 2;
    g.HoleNumber = 4;
    g.StrokeCount = 3;
    g.CurrentPar = 2;
    g.HoleUnfinished = 1;
  }

  void Wall(int x, int y) {
    g.PlotX = static_cast<float>(x);
    g.PlotY = static_cast<float>(y);
    g.DrawColour = 3;
    PlotCell(g);
  }
  void WallRow(int y) {
    for (int x = 1; x <= 39; ++x) Wall(x, y);
  }

  // The ball as the shot entry hands it over: drawn on its cell, toggles and bounce count cleared.
  void Place(float x, float y, float move_x, float move_y, float power) {
    g.BallX = x;
    g.BallY = y;
    *GridCell(g, static_cast<int>(x), static_cast<int>(y)) = 3;
    h.console.PutSprite(8 * x, 4 * y, g.BallSprite, SpriteAction::Pset);
    g.MoveX = move_x;
    g.MoveY = move_y;
    g.ShotPower = power;
    g.HalfStepX = g.HalfStepY = g.BounceCount = 0;
  }
  void Strike(float x, float y, float move_x, float move_y, float power) {
    Place(x, y, move_x, move_y, power);
    MoveBall(g);
  }

  // Each completed step ends in a counted pause, the only time the motion shows the screen.
  long CompletedSteps() const { return h.frontend.frames(); }
  int16_t Cell(int x, int y) { return *GridCell(g, x, y); }

  // The ball image of the course display, PSET over cell (x, y).
  bool BallShownAt(int x, int y) const {
    static constexpr uint8_t kRows[4][8] = {{0, 0, 3, 3, 3, 3, 3, 0},
                                            {0, 3, 3, 3, 3, 3, 3, 3},
                                            {0, 3, 3, 3, 3, 3, 3, 3},
                                            {0, 0, 3, 3, 3, 3, 3, 0}};
    for (int r = 0; r < 4; ++r) {
      for (int p = 0; p < 8; ++p) {
        if (h.console.screen().Pixel(8 * x + p, 4 * y + r) != kRows[r][p]) return false;
      }
    }
    return true;
  }
  bool BlankAt(int x, int y) const {
    for (int r = 0; r < 4; ++r) {
      for (int p = 0; p < 8; ++p) {
        if (h.console.screen().Pixel(8 * x + p, 4 * y + r) != 0) return false;
      }
    }
    return true;
  }
  int Tones(double frequency) const {
    const std::string line = "tone " + std::to_string(static_cast<int>(frequency)) + " 0.2";
    return static_cast<int>(std::count(h.sounds.begin(), h.sounds.end(), line));
  }

  Harness h;
  Game& g = h.game;
  ScriptedRandom random;
};

}  // namespace wren::test
