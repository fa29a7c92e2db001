// The whole state of one game, shared by every subsystem by name. Members are named as the game's
// variables are; game numbers are single precision, table cells 16-bit integers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/console.h"

namespace wren {

constexpr int kGridSize = 40;
constexpr int kMaxPlayers = 10;
constexpr int kRoundHoles = 18;
constexpr int kHoleFiles = 36;
constexpr int kBoardPlaces = 25;
// The longest name a player can type. The turn line prints the name and "'S TURN" from row 23 of
// the 40-column course display; with 73 characters it still ends on row 24, one more and its new
// line would scroll the course up.
constexpr size_t kLongestName = 73;

using Sprite = std::array<int16_t, 6>;

struct Game {
  explicit Game(Console& console) : console(console) {}

  Console& console;

  // Images for the sprite operation: the ball and an all-clear one that erases it.
  Sprite BallSprite{};
  Sprite BlankSprite{};
  float DrawColour = 0;  // colour of the next plotted cell

  // Title screen.
  float TitleBallX = 0;
  float TitleBallY = 0;

  // Holes given from outside the courses (a hole file, a link, the hole of the day), played from
  // HOLE1.DAT on: 0 for the courses, 1 for a round of one hole, 18 for a course given whole.
  float GivenHoles = 0;

  // Set-up.
  float SoundOn = 0;
  std::array<int16_t, kHoleFiles + 1> HoleOrder{};  // 1..18: the round's hole files in order
  std::array<float, kHoleFiles + 1> HolePickKey{};  // sort keys of the computer pick
  float PlayerCount = 0;
  std::array<std::string, kMaxPlayers + 1> PlayerNames{};

  // The round.
  float HoleNumber = 0;  // position 1..18 in the round
  std::array<int16_t, kRoundHoles + 1> HolePar{};
  float PlayerIndex = 0;
  float StrokeCount = 0;
  std::array<int16_t, (kMaxPlayers + 1) * (kRoundHoles + 1)> ScoreTable{};  // (p, h) at p + 11h
  std::array<float, kMaxPlayers + 1> ScoreToPar{};

  // The loaded hole.
  std::string HoleFileName;
  float HoleReference = 0, HeaderPar = 0, HeaderCupX = 0, HeaderCupY = 0;
  float TeeWidth = 0, TeeLeft = 0, TeeRow = 0;
  float CupX = 0, CupY = 0, CurrentPar = 0;
  std::string RecordType;
  float FromX = 0, ToX = 0, AtY = 0, FromY = 0, ToY = 0, AtX = 0, StepX = 0, StartY = 0, StepY = 0;

  // The course grid, x fastest: cell (x, y) is entry 40y + x.
  std::array<int16_t, kGridSize * kGridSize> CourseGrid{};
  float PlotX = 0, PlotY = 0;

  // Shot and ball.
  float BallX = 0, BallY = 0, TeeBallX = 0, TeeBallY = 0;
  float PutterDirection = 0, PutterX = 0, PutterY = 0, UnderPutter = 0;
  std::string ShotKey;
  float MoveX = 0, MoveY = 0, ShotPower = 0;
  float HalfStepX = 0, HalfStepY = 0, BounceCount = 0;
  float NextX = 0, NextY = 0, BallDropped = 0;
  float HoleUnfinished = 0;

  // Hall of fame, only while it is being updated.
  std::array<std::string, kBoardPlaces + 1> BoardNames{};
  std::array<float, kBoardPlaces + 1> BoardScores{};
  float AnyQualifies = 0;
};

// Cell (x, y) of the grid, or nullptr when it lies outside the 40 x 40 cells.
inline int16_t* GridCell(Game& g, int x, int y) {
  if (x < 0 || y < 0 || x >= kGridSize || y >= kGridSize) return nullptr;
  return &g.CourseGrid[static_cast<size_t>(y) * kGridSize + x];
}

// ScoreTable element (p, h).
inline int16_t& ScoreCell(Game& g, int p, int h) {
  return g.ScoreTable[static_cast<size_t>(p + 11 * h)];
}

}  // namespace wren
