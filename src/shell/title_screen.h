// The program's start: the title screen and the attract animation of a ball bouncing in a frame.
#pragma once

#include "state/game.h"

namespace wren {

// The first steps of the main sequence: title display, ball image, title screen, animation.
void StartUp(Game& g);
// Draws the title texts, the frame and the flag on the selected, cleared title display.
void DrawTitleScreen(Game& g);
// Bounces the ball until a key is polled; that key is consumed.
void RunAttract(Game& g);

// The ball's four headings on the title screen.
enum class TitleHeading { DownRight, UpRight, DownLeft, UpLeft };
// The first bound that the ball at (x, y) meets turns it: returns true with the new heading.
bool TurnTitleBall(TitleHeading& heading, int x, int y);

// The ball image, loaded at start and again by the set-up.
constexpr Sprite kBallSprite = {16, 4, -1009, -193, -193, -1009};
constexpr Sprite kBlankSprite = {16, 4, 0, 0, 0, 0};

}  // namespace wren
