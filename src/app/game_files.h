// Where the game finds its hole files and keeps its hall of fame. The game itself names its files
// "HOLEn.DAT" and "FAMEBRD.DAT" with no directory; the port chooses the directories, in this order:
//   1. --dir DIR: both in DIR.
//   2. The working directory, when it holds HOLE1.DAT: both there.
//   3. The hole files installed with the program, found from where the program itself lies (an
//      unpacked package or a build tree works wherever it lands), and the hall of fame in
//      $XDG_DATA_HOME/wren-golf/ (~/.local/share/wren-golf/ when that is not set).
//   4. Otherwise no courses: the program says where it looked and ends before the title.
// A directory holds courses when it holds HOLE1.DAT; a whole game needs HOLE1.DAT..HOLE36.DAT, and
// a hole file missing later ends the game with a message that names it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wren {

struct FilePlaceFacts {
  std::optional<std::filesystem::path> dir;  // --dir
  std::filesystem::path working_directory;
  std::filesystem::path program_directory;  // where the running program lies
  std::string xdg_data_home;                // "" when not set
  std::string home;                         // "" when unknown
};

struct GamePlaces {
  bool found = false;
  std::filesystem::path courses;      // where HOLEn.DAT are read
  std::filesystem::path score_board;  // FAMEBRD.DAT, with its directory
  // Every place looked in for hole files, in order, each with what it is to the player.
  std::vector<std::pair<std::filesystem::path, std::string>> searched;
};

// The hole files' places the program looks in, relative to its own directory: the installed
// layout (PREFIX/games/wren-golf -> PREFIX/share/games/wren-golf) and a build tree (courses/ beside
// the program).
std::vector<std::filesystem::path> InstalledCoursePlaces(const std::filesystem::path& program_directory);

GamePlaces FindGamePlaces(const FilePlaceFacts& facts);

// The facts of this run: the working directory, the program's own directory, the environment.
FilePlaceFacts ThisRunsFacts(const std::optional<std::string>& dir);

// What to tell a player when no courses are found: every place searched, and --dir.
std::string NoCoursesMessage(const GamePlaces& places);

// What to tell a player, before the title, when the hall of fame could not be read and saved where
// the game keeps it (anything but a file of its own at its name or its lock's, a file that cannot
// be read, a directory that cannot be written); nothing when it can. Found only at the end of a
// round, such a fault would cost the players the whole round.
std::optional<std::string> ScoreBoardPlaceMessage(const GamePlaces& places);

}  // namespace wren
