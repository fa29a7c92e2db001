// The program's entry: reads the command line, sets up the console on a frontend and plays.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frontend_choice.h"
#include "app/game_files.h"
#include "app/given_round.h"
#include "app/options.h"
#include "app/play.h"
#include "course/hole_file.h"
#include "course/hole_fingerprints.h"
#include "editor/editor.h"
#include "host/disk_file_store.h"
#include "host/dumps.h"
#include "host/key_files.h"
#include "host/page_address.h"
#include "host/zlib_compression.h"
#include "platform/console.h"
#include "platform/failure.h"
#include "platform/key_script.h"
#include "platform/visible_bytes.h"
#include "scoring/hall_of_fame.h"
#include "sharing/address.h"
#include "sharing/hole_links.h"

namespace {

constexpr const char* kProgram = "wren-golf";

// False when any dump could not be written; each failure is said on standard error.
bool WriteDumps(const wren::Options& options, const wren::Console& console,
                const std::vector<std::string>& sounds) {
  bool written = true;
  const auto attempt = [&](const auto& write) {
    try {
      write();
    } catch (const wren::GameFailure& failure) {
      std::cerr << kProgram << ": " << failure.what() << "\n";
      written = false;
    }
  };
  if (options.dump_text) attempt([&] { wren::WriteTextDump(console.screen(), *options.dump_text); });
  if (options.dump_png)
    attempt([&] { wren::WritePngDump(console.screen(), *options.dump_png, options.palette); });
  if (options.dump_sound) attempt([&] { wren::WriteSoundDump(sounds, *options.dump_sound); });
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  wren::Options options;
  std::string error;
  if (!wren::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::cerr << kProgram << ": " << error << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << wren::kUsage;
    return 0;
  }
  if (options.version) {
    std::cout << "Wren Memorial Miniature Golf 3.0\n";
    return 0;
  }
  std::error_code ec;
  if (options.directory && !std::filesystem::is_directory(*options.directory, ec)) {
    std::cerr << kProgram << ": no such directory: " << wren::VisibleBytes(*options.directory) << "\n";
    return 2;
  }
  wren::KeyScript script;
  if (options.keys_file && !wren::LoadKeyScript(*options.keys_file, script, error)) {
    std::cerr << kProgram << ": " << error << "\n";
    return 2;
  }
  // The clock: as given, else as recorded with the keys; a recording pins the clock at the start,
  // so that the game it records is seeded from the time written at its head.
  std::optional<std::string> clock = options.clock ? options.clock : script.clock;
  if (clock && !wren::IsTimeText(*clock)) {
    std::cerr << kProgram << ": the key script's clock is not a time of day: " << wren::VisibleBytes(*clock)
              << "\n";
    return 2;
  }
  // A round of one hole (--hole, --daily) needs no courses, and its hole must be one the game plays.
  std::optional<wren::GivenRound> given;
  if (options.hole_file || options.daily) {
    given = wren::PrepareGivenRound(options, error);
    if (!given) {
      std::cerr << kProgram << ": " << error << "\n";
      return options.daily ? 2 : 1;
    }
  }
  // Before anything is shown: a player without courses learns where they were looked for.
  const wren::GamePlaces places = wren::FindGamePlaces(wren::ThisRunsFacts(options.directory));
  // The editor needs no courses: it opens the one file it is given.
  if (!places.found && !options.edit_file && !given) {
    std::cerr << kProgram << ": " << wren::NoCoursesMessage(places);
    return 1;
  }
  wren::DiskFileStore console_files;
  // The files the round is played from: the courses, or the given hole in memory.
  wren::FileStore& round_files = given ? static_cast<wren::FileStore&>(given->files) : console_files;
  const std::filesystem::path round_directory = given ? std::filesystem::path() : places.courses;
  // The hole files of the round, as recordings name them, where one is replayed or made; the
  // editor's recordings have only the one file it was given.
  std::optional<wren::HoleFingerprints> round_holes;
  if (!options.edit_file && (script.holes || options.record_file || options.daily)) {
    round_holes = wren::FingerprintHoleFiles(round_files, round_directory);
  }
  // A recording played on other hole files would play another game, and perhaps stop in the middle
  // of a round as if all was well: it is refused before anything is played.
  if (script.holes && round_holes) {
    if (const std::optional<int> hole = wren::FirstDifferentHole(*script.holes, *round_holes)) {
      std::cerr << kProgram << ": " << wren::VisibleBytes("key script " + *options.keys_file)
                << " is a recording made on other hole files: "
                << wren::VisibleBytes((round_directory / wren::HoleFileNameOf(*hole)).string())
                << " is not the file it was played on, so it would play another game\n";
      return 1;
    }
  }
  // Nor should players learn after eighteen holes that their round cannot be saved. A round of a
  // given hole saves nothing.
  if (!options.edit_file && !given) {
    if (const std::optional<std::string> fault = wren::ScoreBoardPlaceMessage(places)) {
      std::cerr << kProgram << ": " << *fault;
      return 1;
    }
  }
  // A recording pins the clock, and so does the hole of the day, whose round is handed on as a replay.
  if (!clock && (options.record_file || options.daily)) clock = wren::LocalTimeOfDay();
  std::unique_ptr<wren::KeyRecording> recording;
  if (options.record_file) {
    recording =
        wren::KeyRecording::Create(*options.record_file, wren::ReplayHeader(*clock, round_holes), error);
    if (!recording) {
      std::cerr << kProgram << ": " << error << "\n";
      return 2;
    }
  }

  std::unique_ptr<wren::Frontend> frontend = wren::ChooseFrontend(options, error);
  if (!frontend) {
    std::cerr << kProgram << ": " << error << "\n";
    return 1;
  }
  std::vector<std::string> sounds;
  wren::Console console(*frontend, console_files);
  if (given) {
    console.SetFileStore(given->files);
    console.SetWorkingDirectory("");
  } else if (places.found) {
    console.SetWorkingDirectory(places.courses);
    console.PlaceFile(std::string(wren::kScoreBoardFile), places.score_board);
  }
  console.SetPace(options.pace_microseconds * 1e-6);
  if (clock) console.SetClock(*clock);
  if (options.keys_file) console.SetKeyScript(std::move(script.keys));
  if (options.dump_sound) console.SetSoundLog(&sounds);
  std::string replay = options.daily ? wren::ReplayHeader(*clock, round_holes) : "";
  console.SetKeyRecorder([&](const wren::Key& key) {
    if (recording) recording->Add(key);
    if (options.daily) replay += wren::KeyScriptBytes(key);
  });

  const wren::EditorLinks links{wren::PageAddress(), wren::ZlibCompression()};
  std::string daily_result;
  const wren::GameEnd end =
      options.edit_file
          ? wren::RunToEnd(console, [&] { wren::RunEditor(console, *options.edit_file, links); })
      : options.daily ? wren::PlayDailyHole(console, given->daily_date, daily_result)
                      : wren::PlayGame(console, given ? 1 : 0);
  if (!daily_result.empty()) {
    const std::string page = wren::PageAddress() + "?daily=" + given->daily_date;
    console.HandOver(daily_result + "\n" + wren::LinkTo(page, wren::PercentEncode(replay)));
  }
  // What the player was handed (a link, a result) is said again, for a terminal without a
  // clipboard and for whoever wants to keep it.
  for (const std::string& text : console.handed_over()) std::cout << text << "\n";
  // A dump or a recording that did not reach its file fails the run, even one the game ended well.
  const bool dumped = WriteDumps(options, console, sounds);
  const bool recorded = !recording || recording->Finish(error);
  if (!recorded) std::cerr << kProgram << ": " << error << "\n";
  return (!dumped || !recorded) && end.status == 0 ? 1 : end.status;
}
