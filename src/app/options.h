// The command line of the port. The game itself asks nothing here; these only serve the port.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/square_wave.h"

namespace wren {

struct Options {
  std::string directory = ".";
  std::string frontend;  // "" lets the program choose
  double pace_microseconds = 250;
  std::optional<std::string> keys_file;  // "-" for standard input
  std::optional<std::string> record_file;
  std::optional<std::string> clock;
  std::optional<std::string> dump_text, dump_png, dump_sound;
  int scale = 0;  // 0: fit the desktop
  bool fullscreen = false;
  int volume = SquareWave::kDefaultVolume;  // 0..100
  bool help = false;
  bool version = false;
};

constexpr const char* kUsage =
    "usage: wren-golf [--dir DIR] [--frontend window|terminal|headless] [--pace MICROSECONDS]\n"
    "                 [--keys FILE] [--record FILE] [--clock HH:MM:SS] [--scale N] [--fullscreen]\n"
    "                 [--volume 0..100] [--dump-text FILE] [--dump-png FILE] [--dump-sound FILE]\n"
    "                 [--help] [--version]\n"
    "\n"
    "The window's own keys (the game never sees them):\n"
    "  Alt+Enter, F11   full screen and back\n"
    "  Print Screen     a screenshot into $XDG_PICTURES_DIR/wren-golf (~/Pictures/wren-golf)\n"
    "  Ctrl+-, Ctrl++   quieter, louder (Ctrl+= is louder too)\n"
    "  Ctrl+M           sound off, and back on\n";

// Fills `options`, or returns false with a one-line message in `error`.
bool ParseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error);

// True for a time of day written HH:MM:SS.
bool IsTimeText(const std::string& text);

}  // namespace wren
