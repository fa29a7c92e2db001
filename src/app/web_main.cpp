// The program's entry in a web page: what the page's address asks (a replay of a game, the holes of
// a link, the hole of the day), then live play, then the page's "game over" with a link that
// replays the game just played and one that carries its holes.
#include <emscripten.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/options.h"
#include "app/given_round.h"
#include "app/play.h"
#include "course/hole_file.h"
#include "course/hole_fingerprints.h"
#include "frontends/web/web_compression.h"
#include "frontends/web/browser_file_store.h"
#include "frontends/web/viewer_file_store.h"
#include "frontends/web/web_frontend.h"
#include "host/disk_file_store.h"
#include "platform/console.h"
#include "platform/fingerprint.h"
#include "platform/key_script.h"
#include "scoring/hall_of_fame.h"
#include "sharing/address.h"
#include "sharing/daily_hole.h"
#include "sharing/hole_links.h"
#include "state/game.h"

namespace {

// Where the game plays: the hole files the page carries (embedded at /courses) and the hall of
// fame, which the browser's storage keeps under this name; the holes of a link or of the day each
// in a directory of their own, and a linked course's hall of fame apart, under its fingerprint.
constexpr const char* kDirectory = "/wren";
constexpr const char* kCourses = "/courses";
constexpr std::string_view kReplayPart = "&replay=";
// How long a replay shows each score card and the hall of fame before its key goes on.
constexpr double kPageHoldSeconds = 2.5;

// The page's "game over": the status, what went wrong, what follows the page's own path in the
// address that watches the game again ("?daily=...#..." or "#..."), whether a live round was not
// kept, the link fragment of the course (or hole) just played, and a line to share.
EM_JS(void, wren_page_game_over,
      (int status, const char* message, const char* watch, int round_not_kept, const char* course,
       const char* share),
      {
        Module.wren.gameOver(status, UTF8ToString(message), UTF8ToString(watch), round_not_kept,
                             UTF8ToString(course), UTF8ToString(share));
      });

void GameOver(int status, const std::string& message) {
  wren_page_game_over(status, message.c_str(), "", 0, "", "");
}

// The hole files the page carries, where the game plays.
void LayOutCourses(wren::FileStore& memory) {
  std::filesystem::create_directories(kDirectory);
  for (int n = 1; n <= wren::kHoleFiles; ++n) {
    const std::string name = wren::HoleFileNameOf(n);
    if (const auto bytes = memory.Read(std::filesystem::path(kCourses) / name, name)) {
      memory.Replace(std::filesystem::path(kDirectory) / name, name, *bytes);
    }
  }
}

// Given holes laid out as HOLE1.DAT onwards in `directory`.
void LayOutHoles(wren::FileStore& memory, const std::filesystem::path& directory,
                 const std::vector<std::string>& holes) {
  std::filesystem::create_directories(directory);
  for (size_t i = 0; i < holes.size(); ++i) {
    const std::string name = wren::HoleFileNameOf(static_cast<int>(i) + 1);
    memory.Replace(directory / name, name, holes[i]);
  }
}

// A course's own name among courses: the fingerprint of its holes' fingerprints, in order.
std::string CourseKey(const std::vector<std::string>& holes) {
  std::string prints;
  for (const std::string& hole : holes) prints += wren::FingerprintText(wren::Fnv1a64(hole));
  return wren::FingerprintText(wren::Fnv1a64(prints));
}

// The link fragment of the holes just played: the hole of a round of one, or the course of a round
// of eighteen (whatever they were: a course, a computer pick, a linked course); "" when there is none.
std::string PlayedFragment(wren::FileStore& memory, const std::filesystem::path& directory,
                           const std::vector<int>& played, const wren::Compression& compression) {
  std::vector<std::string> holes;
  for (const int number : played) {
    const std::string name = wren::HoleFileNameOf(number);
    const std::optional<std::string> bytes = memory.Read(directory / name, name);
    if (!bytes) return "";
    holes.push_back(*bytes);
  }
  if (holes.size() == 1) return wren::HoleFragment(holes[0], compression);
  if (holes.size() == static_cast<size_t>(wren::kCourseHoles)) return wren::CourseFragment(holes, compression);
  return "";
}

}  // namespace

// The page passes what follows the "#" in its address (a replay, or a link's holes with perhaps a
// replay after "&replay="), "fast" when a replay is to jump to its end, "clear" when the page's
// setting asks for the clear colours, and the day asked for with "?daily" ("today" without one).
int main(int argc, char** argv) {
  const std::string fragment = argc > 1 ? argv[1] : "";
  const bool fast = argc > 2 && std::string(argv[2]) == "fast";
  const bool clear = argc > 3 && std::string(argv[3]) == "clear";
  const std::string daily = argc > 4 ? argv[4] : "";
  const bool linked = fragment.starts_with("hole=") || fragment.starts_with("course=");
  const size_t replay_at = linked ? fragment.find(kReplayPart) : 0;
  const std::string link = linked ? fragment.substr(0, replay_at) : "";
  const std::string replay =
      !linked ? fragment : replay_at == std::string::npos ? "" : fragment.substr(replay_at + kReplayPart.size());

  wren::KeyScript script = wren::ReadKeyScript(wren::PercentDecode(replay));
  if (script.clock && !wren::IsTimeText(*script.clock)) {
    GameOver(2, "The replay in this address has no time of day to start from (" + *script.clock + ").");
    return 2;
  }
  if (!script.fault.empty()) {
    GameOver(2, "The replay in this address cannot be played: " + script.fault + ".");
    return 2;
  }
  // As a recording does, the game keeps one time of day, so that its link replays it exactly.
  const std::string clock = script.clock ? *script.clock : wren::LocalTimeOfDay();
  const bool replaying = !script.keys.empty();
  wren::DiskFileStore memory;
  LayOutCourses(memory);

  // The holes of a link or of the day, instead of the page's courses.
  const wren::Compression compression = wren::WebCompression();
  std::filesystem::path directory = kDirectory;
  std::filesystem::path board = std::filesystem::path(kDirectory) / wren::kScoreBoardFile;
  int given_holes = 0;
  std::string daily_date;
  if (linked) {
    const auto read = wren::ReadFragment(link, compression);
    if (const auto* fault = std::get_if<std::string>(&read)) {
      GameOver(2, *fault);
      return 2;
    }
    const wren::LinkedHoles& holes = std::get<wren::LinkedHoles>(read);
    const std::string key = CourseKey(holes.holes);
    directory = std::filesystem::path(kDirectory) / ((holes.course ? "course-" : "hole-") + key);
    LayOutHoles(memory, directory, holes.holes);
    given_holes = holes.course ? wren::kCourseHoles : 1;
    if (holes.course) board = std::filesystem::path(kDirectory) / "courses" / key / wren::kScoreBoardFile;
  } else if (!daily.empty()) {
    daily_date = daily == "today" ? wren::LocalDate() : daily;
    const std::optional<wren::CalendarDate> date = wren::ParseDate(daily_date);
    if (!date) {
      GameOver(2, "There is no hole of the day " + daily_date + ": a day is written YYYY-MM-DD.");
      return 2;
    }
    directory = std::filesystem::path(kDirectory) / "daily";
    LayOutHoles(memory, directory, {wren::MakeDailyHole(*date).text});
  }

  // The hole files played, as its recordings name them; a replay made on others would play
  // another game, so it is refused before anything is played.
  const wren::HoleFingerprints holes = wren::FingerprintHoleFiles(memory, directory);
  if (script.holes) {
    if (const std::optional<int> hole = wren::FirstDifferentHole(*script.holes, holes)) {
      GameOver(1, "The replay in this address was recorded on other hole files than this page's (" +
                      wren::HoleFileNameOf(*hole) + " is not the same), so it would play another game.");
      return 1;
    }
  }

  auto frontend =
      wren::OpenWebFrontend({replaying && fast, clear ? wren::kClearPalette : wren::kClassicPalette});
  wren::BrowserFileStore stored;
  wren::Console console(*frontend, stored);
  // Nothing of a round that a replay began goes into the viewer's hall of fame.
  wren::ViewerFileStore viewer(stored, board, [&console] { return console.replaying(); });
  console.SetFileStore(viewer);
  console.SetWorkingDirectory(directory);
  if (board != directory / wren::kScoreBoardFile) console.PlaceFile(std::string(wren::kScoreBoardFile), board);
  console.SetClock(clock);
  console.SetKeyScript(std::move(script.keys));
  if (!fast) console.SetScriptedPageHold(kPageHoldSeconds);
  std::string recording = wren::ReplayHeader(clock, holes);
  console.SetKeyRecorder([&recording](const wren::Key& key) { recording += wren::KeyScriptBytes(key); });

  std::string result;
  const wren::GameEnd end = daily_date.empty() ? wren::PlayGame(console, given_holes)
                                               : wren::PlayDailyHole(console, daily_date, result);
  const std::string message = end.failure ? "The game had to end: " + *end.failure : "";
  const std::string watch = !daily_date.empty() ? "?daily=" + daily_date + "#" + wren::PercentEncode(recording)
                            : linked ? "#" + link + std::string(kReplayPart) + wren::PercentEncode(recording)
                                     : "#" + wren::PercentEncode(recording);
  const std::string played =
      daily_date.empty() ? PlayedFragment(memory, directory, end.holes, compression) : "";
  wren_page_game_over(end.status, message.c_str(), watch.c_str(), viewer.kept_back_a_live_round() ? 1 : 0,
                      played.c_str(), result.c_str());
  return end.status;
}
