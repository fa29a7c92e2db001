// The score board: a hall of fame update on any FAMEBRD.DAT with a few players never ends the game,
// and whatever it saves reads back entry for entry, name and score.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

#include "fuzz_support.h"
#include "host/disk_file_store.h"
#include "platform/failure.h"
#include "platform/numbers.h"
#include "scoring/hall_of_fame.h"
#include "shell/set_up.h"
#include "support/watched_frontend.h"

namespace {

constexpr const char* kBoard = "FAMEBRD.DAT";

// A name as the set-up takes it from a player: no control characters, no comma, capitals.
std::string PlayerName(std::string typed) {
  std::string name;
  for (char c : typed) {
    const auto ch = static_cast<unsigned char>(c);
    if (ch >= 32 && ch != 127 && ch != ',' && name.size() < wren::kLongestName) name += c;
  }
  const size_t first = name.find_first_not_of(' ');
  return wren::UpperCaseName(first == std::string::npos ? "" : name.substr(first));
}

struct Board {
  std::string names[14];
  std::string scores[14];
};

// The 13 saved places, read back as the next update reads them.
Board ReadSaved(wren::Game& g) {
  const float players = g.PlayerCount;
  g.PlayerCount = 0;
  wren::ClearBoard(g);
  const int k = wren::ReadBoard(g);
  wren::fuzz::Expect(k == 14, "the saved board reads back as " + std::to_string(k - 1) + " entries, not 13");
  Board board;
  for (int j = 1; j <= 13; ++j) {
    board.names[j] = g.BoardNames[static_cast<size_t>(j)];
    board.scores[j] = wren::NumberText(g.BoardScores[static_cast<size_t>(j)]);
  }
  g.PlayerCount = players;
  return board;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  wren::fuzz::AnswerHelp(
      *argc, *argv,
      "Updates the hall of fame on any FAMEBRD.DAT: it never ends the game, and what it saves reads back.");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wren;
  FuzzedDataProvider input(data, size);
  test::WatchedFrontend frontend;
  DiskFileStore console_files;
  Console console(frontend, console_files);
  console.SetWorkingDirectory(fuzz::WorkDir().path());
  console.SetKeyScript({Key::Char('x')});
  frontend.Watch(console);
  Game g(console);
  const int players = input.ConsumeIntegralInRange(1, kMaxPlayers);
  g.PlayerCount = static_cast<float>(players);
  for (int p = 1; p <= players; ++p) {
    g.PlayerNames[static_cast<size_t>(p)] = PlayerName(input.ConsumeRandomLengthString(80));
    if (!NameSurvivesScoreBoard(g.PlayerNames[static_cast<size_t>(p)])) return -1;
    g.ScoreToPar[static_cast<size_t>(p)] = static_cast<float>(input.ConsumeIntegralInRange(-36, 200));
  }
  const std::string before = input.ConsumeRemainingBytesAsString();
  fuzz::WorkDir().Write(kBoard, before);

  try {
    UpdateHallOfFame(g);
  } catch (const GameFailure& failure) {
    fuzz::Fault(std::string("the update ended the game: ") + failure.what());
  } catch (const GameExit&) {
    fuzz::Fault("the update waited for a second key");
  } catch (const test::GameFault& fault) {
    fuzz::Fault(fault.what);
  }
  fuzz::Expect(console.screen().kind() == DisplayKind::Course,
               "the update did not end on the course display");
  const std::string after = fuzz::WorkDir().Read(kBoard);
  if (after.ends_with("ENDOFSCORE, 99 \r\n\x1a")) return 0;  // nobody qualified: not saved

  // Saved: 13 entries, which read back and save again as they are.
  const Board first = ReadSaved(g);
  SaveBoard(g);
  const Board second = ReadSaved(g);
  for (int j = 1; j <= 13; ++j) {
    // The empty place's one blank is written as it is and reads back as an empty name.
    const std::string expected = first.names[j] == " " ? "" : first.names[j];
    fuzz::Expect(second.names[j] == expected, "place " + std::to_string(j) + " saved as \"" + first.names[j] +
                                                  "\" reads back as \"" + second.names[j] + "\"");
    fuzz::Expect(second.scores[j] == first.scores[j], "place " + std::to_string(j) + " saved with " +
                                                          first.scores[j] + " reads back with " +
                                                          second.scores[j]);
  }
  return 0;
}
