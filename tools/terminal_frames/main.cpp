// Writes what the terminal frontend sends while a whole game is played (the fixture course, two
// players, keys as a player types them), to be replayed in a real terminal: at each checkpoint,
// N.stream holds every byte sent from the start up to that frame, and N.full the bytes that draw
// that frame alone on a blank terminal. tests/e2e/terminal_replay.sh plays both in tmux and
// compares what the terminal shows.
//
// Usage: wren-terminal-frames DIR
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "../usage.h"
#include "frontends/terminal/terminal_picture.h"
#include "frontends/terminal/terminal_writer.h"
#include "support/scripted_player.h"

namespace {

constexpr int kTerminalRows = 25, kTerminalColumns = 80;
// Every so many frames a checkpoint; and every frame at which a question waits for its answer.
constexpr long kCheckpointEvery = 97;

void Save(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kUsage =
      "usage: wren-terminal-frames DIR\n"
      "Writes what the terminal frontend sends through a scripted game, and full redraws to compare.\n";
  if (const auto status = wren::AnswerUsage(argc, argv, argc == 2, kUsage)) return *status;
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  wren::TerminalWriter writer(wren::TerminalCodes::Ansi());
  // The terminal frontend hides the cursor before its first frame.
  const std::string start = wren::TerminalCodes::Ansi().hide_cursor;
  std::string stream = start;
  long frame = 0;
  int checkpoints = 0;
  std::optional<wren::TextCell> last_cursor;
  const bool played =
      wren::test::PlayScripted(wren::test::TwoPlayerGameKeys(), [&](const wren::Screen& screen, bool) {
        const wren::TerminalPicture picture = wren::PictureOf(screen);
        std::vector<wren::ShownCell> cells;
        for (const wren::TerminalCell& cell : picture.cells)
          cells.push_back(wren::ShownCellOf(cell, wren::TerminalColours::Sixteen));
        const int top = (kTerminalRows - picture.rows) / 2, left = (kTerminalColumns - picture.columns) / 2;
        std::optional<std::pair<int, int>> cursor;
        if (screen.cursor())
          cursor = std::make_pair(top + screen.cursor()->row - 1, left + screen.cursor()->column - 1);
        stream += writer.Frame(cells, picture.rows, picture.columns, top, left, cursor, kTerminalRows,
                               kTerminalColumns);
        ++frame;
        const bool question = screen.cursor() && screen.cursor() != last_cursor;
        last_cursor = screen.cursor();
        if (frame % kCheckpointEvery != 0 && !question) return;
        wren::TerminalWriter fresh(wren::TerminalCodes::Ansi());
        const std::string name = std::to_string(++checkpoints);
        Save(dir / (name + ".stream"), stream);
        Save(dir / (name + ".full"), start + fresh.Frame(cells, picture.rows, picture.columns, top, left,
                                                         cursor, kTerminalRows, kTerminalColumns));
      });
  std::cout << frame << " frames, " << checkpoints << " checkpoints, " << stream.size() << " bytes\n";
  return played ? 0 : 1;
}
