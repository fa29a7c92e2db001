// The program's entry: reads the command line, sets up the console on a frontend and plays.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frontend_choice.h"
#include "app/options.h"
#include "editor/editor.h"
#include "platform/console.h"
#include "platform/dumps.h"
#include "platform/failure.h"
#include "platform/key_script.h"
#include "shell/main_sequence.h"
#include "state/game.h"

namespace {

constexpr const char* kProgram = "wren-golf";

bool ReadKeyFile(const std::string& name, std::string& bytes) {
  if (name == "-") {
    bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return true;
  }
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// A console failure ends the game with its message on the screen (and on standard error, which
// outlives the window); a player at a live keyboard gets to read it before the program ends.
void ShowFailure(wren::Console& console, const std::string& message) {
  std::cerr << kProgram << ": " << message << "\n";
  try {
    console.SetKeyScript({});
    console.SelectDisplay(wren::DisplayKind::Text);
    console.PrintText("The game has to end:");
    console.NewLine();
    console.PrintText(message);
    console.NewLine();
    console.NewLine();
    console.PrintText("Press any key.");
    console.WaitKey();
  } catch (const wren::GameExit&) {
  } catch (const wren::GameFailure&) {
  }
}

void WriteDumps(const wren::Options& options, const wren::Console& console,
                const std::vector<std::string>& sounds) {
  try {
    if (options.dump_text) wren::WriteTextDump(console.screen(), *options.dump_text);
    if (options.dump_png) wren::WritePngDump(console.screen(), *options.dump_png);
    if (options.dump_sound) wren::WriteSoundDump(sounds, *options.dump_sound);
  } catch (const wren::GameFailure& failure) {
    std::cerr << kProgram << ": " << failure.what() << "\n";
  }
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
  if (!std::filesystem::is_directory(options.directory, ec)) {
    std::cerr << kProgram << ": no such directory: " << options.directory << "\n";
    return 2;
  }
  std::string key_bytes;
  if (options.keys_file && !ReadKeyFile(*options.keys_file, key_bytes)) {
    std::cerr << kProgram << ": cannot read key script " << *options.keys_file << "\n";
    return 2;
  }

  wren::KeyScript script = wren::ReadKeyScript(key_bytes);
  // The clock: as given, else as recorded with the keys; a recording pins the clock at the start,
  // so that the game it records is seeded from the time written at its head.
  std::optional<std::string> clock = options.clock ? options.clock : script.clock;
  if (clock && !wren::IsTimeText(*clock)) {
    std::cerr << kProgram << ": the key script's clock is not a time of day: " << *clock << "\n";
    return 2;
  }
  if (!clock && options.record_file) clock = wren::LocalTimeOfDay();
  std::unique_ptr<wren::KeyRecording> recording;
  if (options.record_file) {
    recording = wren::KeyRecording::Create(*options.record_file, *clock, error);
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
  wren::Console console(*frontend);
  console.SetWorkingDirectory(options.directory);
  console.SetPace(options.pace_microseconds * 1e-6);
  if (clock) console.SetClock(*clock);
  if (options.keys_file) console.SetKeyScript(std::move(script.keys));
  if (options.dump_sound) console.SetSoundLog(&sounds);
  if (recording) console.SetKeyRecorder([&recording](const wren::Key& key) { recording->Add(key); });

  wren::Game game(console);
  int status = 0;
  try {
    if (options.edit_file) {
      wren::RunEditor(console, *options.edit_file);
    } else {
      wren::RunGame(game);
    }
  } catch (const wren::GameExit& exit) {
    status = exit.status;
  } catch (const wren::GameFailure& failure) {
    ShowFailure(console, failure.what());
    status = 1;
  }
  WriteDumps(options, console, sounds);
  return status;
}
