// The program's entry in a web page: a replay from the page's address, then live play, then the
// page's "game over" with a link that replays the game just played.
#include <emscripten.h>

#include <optional>
#include <string>

#include "app/options.h"
#include "app/play.h"
#include "course/hole_file.h"
#include "course/hole_fingerprints.h"
#include "frontends/web/web_frontend.h"
#include "host/disk_file_store.h"
#include "platform/console.h"
#include "platform/key_script.h"
#include "sharing/address.h"

namespace {

// Where the page keeps the courses and the hall of fame (page.js).
constexpr const char* kDirectory = "/wren";

EM_JS(void, wren_page_game_over, (int status, const char* message, const char* replay),
      { Module.wren.gameOver(status, UTF8ToString(message), UTF8ToString(replay)); });

}  // namespace

// The page passes what follows the "#" in its address, and "fast" when the replay is to jump to
// its end (page.js).
int main(int argc, char** argv) {
  const std::string replay = argc > 1 ? argv[1] : "";
  const bool fast = argc > 2 && std::string(argv[2]) == "fast";
  wren::KeyScript script = wren::ReadKeyScript(wren::PercentDecode(replay));
  if (script.clock && !wren::IsTimeText(*script.clock)) {
    const std::string message =
        "The replay in this address has no time of day to start from (" + *script.clock + ").";
    wren_page_game_over(2, message.c_str(), "");
    return 2;
  }
  if (!script.fault.empty()) {
    const std::string message = "The replay in this address cannot be played: " + script.fault + ".";
    wren_page_game_over(2, message.c_str(), "");
    return 2;
  }
  // The page's own hole files, as its recordings name them; a replay made on others would play
  // another game, so it is refused before anything is played.
  wren::DiskFileStore console_files;
  const wren::HoleFingerprints holes = wren::FingerprintHoleFiles(console_files, kDirectory);
  if (script.holes) {
    if (const std::optional<int> hole = wren::FirstDifferentHole(*script.holes, holes)) {
      const std::string message =
          "The replay in this address was recorded on other hole files than this page's (" +
          wren::HoleFileNameOf(*hole) + " is not the same), so it would play another game.";
      wren_page_game_over(1, message.c_str(), "");
      return 1;
    }
  }
  // As a recording does, the game keeps one time of day, so that its link replays it exactly.
  const std::string clock = script.clock ? *script.clock : wren::LocalTimeOfDay();
  const bool replaying = !script.keys.empty();

  auto frontend = wren::OpenWebFrontend({replaying && fast});
  wren::Console console(*frontend, console_files);
  console.SetWorkingDirectory(kDirectory);
  console.SetClock(clock);
  console.SetKeyScript(std::move(script.keys));
  std::string recording = wren::ReplayHeader(clock, holes);
  console.SetKeyRecorder([&recording](const wren::Key& key) { recording += wren::KeyScriptBytes(key); });

  const wren::GameEnd end = wren::PlayGame(console);
  const std::string message = end.failure ? "The game had to end: " + *end.failure : "";
  wren_page_game_over(end.status, message.c_str(), wren::PercentEncode(recording).c_str());
  return end.status;
}
