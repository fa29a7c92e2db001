// The command line of the port. The game itself asks nothing here; these only serve the port.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace wren {

struct Options {
  std::string directory = ".";
  std::string frontend;  // "" lets the program choose
  double pace_microseconds = 250;
  std::optional<std::string> keys_file;  // "-" for standard input
  std::optional<std::string> record_file;
  std::optional<std::string> clock;
  std::optional<std::string> dump_text, dump_png, dump_sound;
  std::optional<std::string> edit_file;  // the course editor instead of the game
  int scale = 0;                         // 0: fit the desktop
  bool fullscreen = false;
  bool help = false;
  bool version = false;
};

constexpr const char* kUsage =
    "usage: wren-golf [--dir DIR] [--frontend window|terminal|headless] [--pace MICROSECONDS]\n"
    "                 [--keys FILE] [--record FILE] [--clock HH:MM:SS] [--scale N] [--fullscreen]\n"
    "                 [--dump-text FILE] [--dump-png FILE] [--dump-sound FILE] [--help] [--version]\n"
    "                 [--edit FILE]\n";

// Fills `options`, or returns false with a one-line message in `error`.
bool ParseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error);

// True for a time of day written HH:MM:SS.
bool IsTimeText(const std::string& text);

}  // namespace wren
