// The program's entry in a web page: a replay from the page's address, then live play, then the
// page's "game over" with a link that replays the game just played.
#include <emscripten.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/options.h"
#include "app/play.h"
#include "course/hole_file.h"
#include "course/hole_fingerprints.h"
#include "frontends/web/address.h"
#include "frontends/web/browser_file_store.h"
#include "frontends/web/viewer_file_store.h"
#include "frontends/web/web_frontend.h"
#include "host/disk_file_store.h"
#include "platform/console.h"
#include "platform/key_script.h"
#include "scoring/hall_of_fame.h"
#include "state/game.h"

namespace {

// Where the game plays: the hole files the page carries (embedded at /courses) and the hall of
// fame, which the browser's storage keeps under this name.
constexpr const char* kDirectory = "/wren";
constexpr const char* kCourses = "/courses";
// How long a replay shows each score card and the hall of fame before its key goes on.
constexpr double kPageHoldSeconds = 2.5;

EM_JS(void, wren_page_game_over, (int status, const char* message, const char* replay, int round_not_kept),
      { Module.wren.gameOver(status, UTF8ToString(message), UTF8ToString(replay), round_not_kept); });

// The hole files the page carries, where the game plays.
void LayOutCourses(wren::FileStore& memory) {
  std::filesystem::create_directories(kDirectory);
  for (int n = 1; n <= wren::kHoleFiles; ++n) {
    const std::string name = "HOLE" + std::to_string(n) + ".DAT";
    if (const auto bytes = memory.Read(std::filesystem::path(kCourses) / name, name)) {
      memory.Replace(std::filesystem::path(kDirectory) / name, name, *bytes);
    }
  }
}

}  // namespace

// The page passes what follows the "#" in its address, "fast" when the replay is to jump to its end,
// and "clear" when the page's setting asks for the clear colours (page.js).
int main(int argc, char** argv) {
  const std::string replay = argc > 1 ? argv[1] : "";
  const bool fast = argc > 2 && std::string(argv[2]) == "fast";
  const bool clear = argc > 3 && std::string(argv[3]) == "clear";
  wren::KeyScript script = wren::ReadKeyScript(wren::PercentDecode(replay));
  if (script.clock && !wren::IsTimeText(*script.clock)) {
    const std::string message =
        "The replay in this address has no time of day to start from (" + *script.clock + ").";
    wren_page_game_over(2, message.c_str(), "", 0);
    return 2;
  }
  if (!script.fault.empty()) {
    const std::string message = "The replay in this address cannot be played: " + script.fault + ".";
    wren_page_game_over(2, message.c_str(), "", 0);
    return 2;
  }
  // As a recording does, the game keeps one time of day, so that its link replays it exactly.
  const std::string clock = script.clock ? *script.clock : wren::LocalTimeOfDay();
  const bool replaying = !script.keys.empty();
  wren::DiskFileStore memory;
  LayOutCourses(memory);
  // The page's own hole files, as its recordings name them; a replay made on others would play
  // another game, so it is refused before anything is played.
  const wren::HoleFingerprints holes = wren::FingerprintHoleFiles(memory, kDirectory);
  if (script.holes) {
    if (const std::optional<int> hole = wren::FirstDifferentHole(*script.holes, holes)) {
      const std::string message =
          "The replay in this address was recorded on other hole files than this page's (" +
          wren::HoleFileNameOf(*hole) + " is not the same), so it would play another game.";
      wren_page_game_over(1, message.c_str(), "", 0);
      return 1;
    }
  }

  auto frontend =
      wren::OpenWebFrontend({replaying && fast, clear ? wren::kClearPalette : wren::kClassicPalette});
  wren::BrowserFileStore stored;
  wren::Console console(*frontend, stored);
  // Nothing of a round that a replay began goes into the viewer's hall of fame.
  wren::ViewerFileStore viewer(stored, std::filesystem::path(kDirectory) / wren::kScoreBoardFile,
                               [&console] { return console.replaying(); });
  console.SetFileStore(viewer);
  console.SetWorkingDirectory(kDirectory);
  console.SetClock(clock);
  console.SetKeyScript(std::move(script.keys));
  if (!fast) console.SetScriptedPageHold(kPageHoldSeconds);
  std::string recording = wren::ReplayHeader(clock, holes);
  console.SetKeyRecorder([&recording](const wren::Key& key) { recording += wren::KeyScriptBytes(key); });

  const wren::GameEnd end = wren::PlayGame(console);
  const std::string message = end.failure ? "The game had to end: " + *end.failure : "";
  wren_page_game_over(end.status, message.c_str(), wren::PercentEncode(recording).c_str(),
                      viewer.kept_back_a_live_round() ? 1 : 0);
  return end.status;
}
