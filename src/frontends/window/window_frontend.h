// The window frontend: the console in an SDL2 window with the PC speaker's square waves.
#pragma once

#include <memory>
#include <string>

#include "platform/frontend.h"
#include "platform/render.h"
#include "platform/square_wave.h"

namespace wren {

struct WindowSettings {
  int scale = 0;  // 0: as large as fits the desktop
  bool fullscreen = false;
  int volume = SquareWave::kDefaultVolume;  // 0..100
  Palette palette = kClassicPalette;
};

// A window on the display, or nullptr with the reason in `error` when no display can be opened.
std::unique_ptr<Frontend> OpenWindowFrontend(const WindowSettings& settings, std::string& error);

}  // namespace wren
