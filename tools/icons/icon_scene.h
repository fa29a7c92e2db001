// The game's icon: a putt drawn on the course display by the game's own operations (walls, the cup,
// the ball sprite, the putter marker), in the course's colours, and scaled to any size. The
// package's icons and the page's are made of it.
#pragma once

#include "platform/render.h"

// The scene: 40 x 32 pixels of the course display, which the 4:3 frame shows nearly square.
wren::RgbImage DrawPuttScene();

// The scene at `size` x `size` pixels.
wren::RgbImage ScaleIcon(const wren::RgbImage& scene, int size);
