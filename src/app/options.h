// The command line of the port. The game itself asks nothing here; these only serve the port.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/square_wave.h"

namespace wren {

struct Options {
  std::optional<std::string> directory;  // --dir; none: see app/game_files.h
  std::string frontend;                  // "" lets the program choose
  double pace_microseconds = 250;
  std::optional<std::string> keys_file;  // "-" for standard input
  std::optional<std::string> record_file;
  std::optional<std::string> clock;
  std::optional<std::string> dump_text, dump_png, dump_sound;
  std::optional<std::string> edit_file;   // the course editor instead of the game
  std::optional<std::string> hole_file;   // a round of this one hole
  bool daily = false;                     // a round of the hole of the day
  std::optional<std::string> daily_date;  // YYYY-MM-DD; none: today
  int scale = 0;                          // 0: fit the desktop
  bool fullscreen = false;
  int volume = SquareWave::kDefaultVolume;  // 0..100
  Palette palette = kClassicPalette;        // --palette; also the pictures --dump-png draws
  bool help = false;
  bool version = false;
};

constexpr const char* kUsage =
    "usage: wren-golf [--dir DIR] [--frontend window|terminal|headless] [--pace MICROSECONDS]\n"
    "                 [--keys FILE] [--record FILE] [--clock HH:MM:SS] [--scale N] [--fullscreen]\n"
    "                 [--volume 0..100] [--palette classic|clear] [--dump-text FILE] [--dump-png FILE]\n"
    "                 [--dump-sound FILE] [--edit FILE] [--hole FILE] [--daily [YYYY-MM-DD]] [--help]\n"
    "                 [--version]\n"
    "\n"
    "Where the hole files (HOLE1.DAT..HOLE36.DAT) and the hall of fame (FAMEBRD.DAT) are:\n"
    "  1. with --dir DIR, both in DIR;\n"
    "  2. else, when the working directory holds HOLE1.DAT, both there;\n"
    "  3. else the hole files installed with the game (PREFIX/share/games/wren-golf beside\n"
    "     PREFIX/games/wren-golf, or courses/ beside the program), and the hall of fame in\n"
    "     $XDG_DATA_HOME/wren-golf/ (~/.local/share/wren-golf/ when XDG_DATA_HOME is not set);\n"
    "  4. else the game names the places it searched and ends with status 1.\n"
    "\n"
    "--hole FILE plays a round of the one hole in FILE, for one to ten players.\n"
    "--daily plays the hole of the day (today, or the day given), the same everywhere, and prints the\n"
    "result and a link that replays the round. Links point at the page in $WREN_GOLF_PAGE\n"
    "(http://127.0.0.1:8000/, where scripts/web serve puts it, when not set).\n"
    "\n"
    "--edit FILE opens the course editor on the hole file FILE (a new hole when it does not exist).\n"
    "--palette clear shows the cup cyan and the putter marker dark red, told apart by every eye.\n"
    "Its keys: the arrows (or the mouse) move the cell cursor; w walls or opens the cell, c puts the\n"
    "cup and t the tee on it, [ and ] narrow and widen the tee, + and - change the par, u undoes,\n"
    "r redoes, s saves, p plays the hole, l makes a link of it, q leaves. The left button draws\n"
    "walls, the right one opens cells; with Shift a straight run from where the button went down.\n"
    "\n"
    "The window's own keys (the game never sees them):\n"
    "  Alt+Enter, F11   full screen and back\n"
    "  Print Screen     a screenshot into $XDG_PICTURES_DIR/wren-golf (~/Pictures/wren-golf)\n"
    "  Ctrl+-, Ctrl++   quieter, louder (Ctrl+= is louder too)\n"
    "  Ctrl+M           sound off, and back on\n"
    "See wren-golf(6) for the keys and the options.\n";

// Fills `options`, or returns false with a one-line message in `error`.
bool ParseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error);

// True for a time of day written HH:MM:SS.
bool IsTimeText(const std::string& text);

}  // namespace wren
