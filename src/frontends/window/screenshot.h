// The window's screenshots: the console's own picture, as --dump-png draws it (no cursor, no black
// bars), at 4:3 as the window shows it, saved as a dated PNG in the player's pictures folder.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/render.h"
#include "platform/screen.h"

namespace wren {

// Every display comes out at this size: the window at four times 320 x 240.
constexpr int kScreenshotWidth = 1280, kScreenshotHeight = 960;

// $XDG_PICTURES_DIR/wren-golf, or $HOME/Pictures/wren-golf when it is not set. `environment`
// looks a variable up (std::getenv by default).
std::filesystem::path ScreenshotFolder(const std::function<const char*(const char*)>& environment =
                                           [](const char* name) { return std::getenv(name); });

// The display scaled to the screenshot's size with the window's sharp scaling.
RgbImage ScreenshotPicture(const Screen& screen, const Palette& colours = kClassicPalette);

// Saves the display into `folder` (made when missing) as wren-golf-YYYY-MM-DD-HHMMSS.png for the
// local time `when`, with -2, -3... added when that name is taken. Returns the file's path, or
// throws GameFailure saying what could not be done.
std::filesystem::path SaveScreenshot(const Screen& screen, const std::filesystem::path& folder,
                                     std::time_t when, const Palette& colours = kClassicPalette);

}  // namespace wren
