/*
 * Decides where hole files are read and where the hall of fame is kept, from facts that
 * ThisRunsFacts gathers once. FindGamePlaces tries --dir, then the working directory, then each
 * installed place in turn. It records every place it checks in `searched`, so NoCoursesMessage can
 * list them. A directory given with --dir is taken as it is, while every other place counts only
 * when it holds HOLE1.DAT. Keeping the facts apart from the search lets FindGamePlaces work on any
 * facts without reading the environment itself.
 */
#include "app/game_files.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "host/file_io.h"
#include "platform/failure.h"
#include "scoring/hall_of_fame.h"

namespace wren {

namespace {

constexpr const char* kFirstHole = "HOLE1.DAT";

bool HoldsCourses(const std::filesystem::path& directory) {
  std::error_code ec;
  // The error_code form makes a missing or unreadable directory count as holding no courses
  // instead of throwing.
  return std::filesystem::is_regular_file(directory / kFirstHole, ec);
}

// The player's own data directory: $XDG_DATA_HOME when it is an absolute path (the base directory
// rules ignore a relative one), else ~/.local/share.
std::filesystem::path DataHome(const FilePlaceFacts& facts) {
  // For example, XDG_DATA_HOME="data" is relative and is ignored; with HOME set to /home/p the
  // result is /home/p/.local/share.
  if (!facts.xdg_data_home.empty() && facts.xdg_data_home.front() == '/') return facts.xdg_data_home;
  if (!facts.home.empty()) return std::filesystem::path(facts.home) / ".local" / "share";
  // An empty path tells FindGamePlaces that no data home exists.
  return {};
}

}  // namespace

std::vector<std::filesystem::path> InstalledCoursePlaces(const std::filesystem::path& program_directory) {
  // lexically_normal folds the ".." without touching the disk: a program in /usr/games gives
  // /usr/share/games/wren-golf.
  return {(program_directory / ".." / "share" / "games" / "wren-golf").lexically_normal(),
          (program_directory / "courses").lexically_normal()};
}

GamePlaces FindGamePlaces(const FilePlaceFacts& facts) {
  GamePlaces places;
  // --dir wins with no HOLE1.DAT check, and `searched` stays empty.
  if (facts.dir) {
    places.found = true;
    places.courses = *facts.dir;
    places.score_board = *facts.dir / kScoreBoardFile;
    return places;
  }
  places.searched.emplace_back(facts.working_directory, "the working directory");
  if (HoldsCourses(facts.working_directory)) {
    places.found = true;
    places.courses = facts.working_directory;
    places.score_board = facts.working_directory / kScoreBoardFile;
    return places;
  }
  const auto installed_places = InstalledCoursePlaces(facts.program_directory);
  for (const auto& installed : installed_places) {
    // The first installed place is the share layout and the second is courses/ beside the program,
    // so each label follows its position in InstalledCoursePlaces.
    places.searched.emplace_back(installed, installed == installed_places.front()
                                                ? "installed with the program"
                                                : "beside the program");
    if (!HoldsCourses(installed)) continue;
    places.found = true;
    places.courses = installed;
    const std::filesystem::path data_home = DataHome(facts);
    // Without any home the hall of fame stays where the original kept it, in the working directory.
    places.score_board = data_home.empty() ? facts.working_directory / kScoreBoardFile
                                           : data_home / "wren-golf" / kScoreBoardFile;
    return places;
  }
  // Here found stays false and courses and score_board stay empty, while searched lists all three
  // places for NoCoursesMessage.
  return places;
}

FilePlaceFacts ThisRunsFacts(const std::optional<std::string>& dir) {
  FilePlaceFacts facts;
  if (dir) facts.dir = *dir;
  std::error_code ec;
  facts.working_directory = std::filesystem::current_path(ec);
  // Falling back to "." keeps a relative working directory usable when current_path fails.
  if (ec) facts.working_directory = ".";
  // /proc/self/exe links to the running program; when it cannot be read, the program directory
  // becomes "." and the installed places are looked for relative to the working directory.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  facts.program_directory = ec ? std::filesystem::path(".") : program.parent_path();
  if (const char* xdg = std::getenv("XDG_DATA_HOME")) facts.xdg_data_home = xdg;
  // An empty HOME counts as unset, so the password database's home directory is tried next.
  if (const char* home = std::getenv("HOME"); home && *home) {
    facts.home = home;
  } else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) {
    facts.home = user->pw_dir;
  }
  return facts;
}

std::string NoCoursesMessage(const GamePlaces& places) {
  std::string message =
      "no hole files found: none of these directories holds " + std::string(kFirstHole) + ":\n";
  for (const auto& [path, what] : places.searched) message += "  " + path.string() + " (" + what + ")\n";
  message += "Start the game in a directory of hole files, or name one with --dir DIR.\n";
  return message;
}

std::optional<std::string> ScoreBoardPlaceMessage(const GamePlaces& places) {
  try {
    // Any GameFailure from this check becomes the message; a normal return means the place is
    // usable.
    CheckReplaceable(places.score_board, places.score_board.string());
  } catch (const GameFailure& failure) {
    return "the hall of fame cannot be kept: " + std::string(failure.what()) +
           "\nIt is read and saved there after every round, and never through a link. Put that right, or\n"
           "start the game with --dir DIR on a directory of hole files where it can be kept.\n";
  }
  return std::nullopt;
}

}  // namespace wren
