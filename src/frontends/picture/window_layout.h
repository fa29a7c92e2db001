// Where the console's picture goes in the window: every display fills the same 4:3 frame, as it
// did on the monitor of the time, centred with black bars around it.
#pragma once

namespace wren {

struct Frame {
  int x = 0, y = 0, width = 0, height = 0;
};

// The largest 4:3 frame that fits in a drawable area of this size, centred.
Frame FitFourByThree(int width, int height);

// The window's size at a scale: `scale` times 320 x 240.
constexpr int kScaleWidth = 320, kScaleHeight = 240;

// The largest scale whose window fits in the usable desktop, leaving room for the window's
// frame; at least 1.
int ScaleToFit(int desktop_width, int desktop_height);

// How many times each source pixel is first copied, across and down, before the picture is
// smoothed down to the frame: the least whole numbers that reach the frame's size, so that every
// pixel comes out the same size and only its edges are blended.
struct Prescale {
  int across = 1, down = 1;
};
Prescale SharpPrescale(int source_width, int source_height, const Frame& frame);

}  // namespace wren
