// The whole game, played headless on the fixture course from any keys: it never crashes, never
// hangs between two keys, never scrolls the course display, never ends in a failure (the holes are
// good and the score board is the game's own), and the score board it leaves reads back.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "fuzz_support.h"
#include "host/disk_file_store.h"
#include "platform/failure.h"
#include "platform/key_script.h"
#include "scoring/hall_of_fame.h"
#include "shell/main_sequence.h"
#include "support/fixture_course.h"
#include "support/watched_frontend.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  wren::fuzz::AnswerHelp(*argc, *argv,
                         "Plays the whole game from any keys: no crash, hang, failure or scrolled course.");
  wren::test::WriteFixtureCourse(wren::fuzz::WorkDir().path());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wren;
  const std::filesystem::path dir = fuzz::WorkDir().path();
  std::filesystem::remove(dir / "FAMEBRD.DAT");

  test::WatchedFrontend frontend;
  DiskFileStore console_files;
  Console console(frontend, console_files);
  console.SetWorkingDirectory(dir);
  console.SetKeyScript(ParseKeyScript(std::string_view(reinterpret_cast<const char*>(data), size)));
  frontend.Watch(console);
  Game g(console);
  try {
    RunGame(g);
  } catch (const GameExit&) {
  } catch (const GameFailure& failure) {
    fuzz::Fault(std::string("the game ended in a failure: ") + failure.what());
  } catch (const test::GameFault& fault) {
    fuzz::Fault(fault.what);
  }
  const std::string board = fuzz::WorkDir().Read("FAMEBRD.DAT");
  if (!board.empty()) {
    const std::string fault = test::ScoreBoardFault(board);
    fuzz::Expect(fault.empty(), "FAMEBRD.DAT: " + fault);
  }
  return 0;
}
