#include "round_keys.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "course_check.h"
#include "frontends/headless/headless.h"
#include "host/disk_file_store.h"
#include "host/dumps.h"
#include "platform/console.h"
#include "platform/failure.h"
#include "platform/key_script.h"
#include "platform/numbers.h"
#include "shell/main_sequence.h"
#include "state/game.h"

namespace wren {

namespace {

// A private directory for the hall of fame (and its lock) that the runs write, gone afterwards.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string name = (std::filesystem::temp_directory_path() / "wren-round-keys-XXXXXX").string();
    if (!mkdtemp(name.data())) {
      throw GameFailure(std::string("cannot make a temporary directory: ") + std::strerror(errno));
    }
    path_ = name;
  }
  ~ScratchDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

std::string StrokeKeys(int direction, int strength) {
  const int turns = direction - 1;
  const std::string aim = turns <= 8 ? std::string(static_cast<size_t>(turns), '.')
                                     : std::string(static_cast<size_t>(16 - turns), ',');
  return aim + (strength == 10 ? "0" : std::to_string(strength));
}

// The game is played from the start with the keys so far until they run out; what it waits for then
// decides the next keys. Each run is a few milliseconds, so playing it again and again costs little.
std::string RoundKeys(const std::filesystem::path& courses, int course, const std::string& clock) {
  const ScratchDirectory scratch;
  const std::filesystem::path board = scratch.path() / "FAMEBRD.DAT";
  std::string keys = "xN\n" + std::to_string(course) + "\n1\nPRO\n";
  for (int run = 0; run < 1000; ++run) {
    HeadlessFrontend frontend;
    DiskFileStore console_files;
    Console console(frontend, console_files);
    console.SetWorkingDirectory(courses);
    console.PlaceFile("FAMEBRD.DAT", board);
    console.SetClock(clock);
    console.SetPace(0);
    console.SetKeyScript(ParseKeyScript(keys));
    Game g(console);
    std::filesystem::remove(board);
    try {
      RunGame(g);
      return "#wren-golf-replay clock=" + clock + "\n" + keys;  // the players ended the game
    } catch (const GameExit&) {
    }
    if (ScreenText(console.screen()).find("Play Again") != std::string::npos) {
      keys += "N\n";
    } else if (console.screen().kind() == DisplayKind::Course && g.HoleNumber <= kRoundHoles) {
      const std::string name = g.HoleFileName;
      const int number = std::stoi(name.substr(4, name.size() - 8));
      const auto [direction, strength] =
          SureStroke(courses, number, Round(g.BallX), Round(g.BallY), Round(g.TeeBallX), Round(g.TeeBallY));
      if (strength == 0) throw GameFailure(name + ": no sure way into the cup from where the ball lies");
      keys += StrokeKeys(direction, strength);
    } else {
      keys += "x";  // a score card or the hall of fame
    }
  }
  throw GameFailure("the round did not end within a thousand runs");
}

}  // namespace wren
