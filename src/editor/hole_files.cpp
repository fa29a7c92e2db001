#include "editor/hole_files.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "course/hole_file.h"
#include "editor/hole_text.h"
#include "platform/console.h"
#include "platform/failure.h"
#include "platform/file_io.h"
#include "platform/headless.h"
#include "platform/numbers.h"

namespace wren {

namespace {

// What the game's reader makes of the file: the walls it enters into the grid and the header.
EditedHole ReadWithTheGame(const std::filesystem::path& file) {
  HeadlessFrontend frontend;
  Console console(frontend);
  console.SetBlind(true);
  console.SetWorkingDirectory(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."));
  Game g(console);
  g.HoleFileName = file.filename().string();
  ReadHoleFile(g);
  EditedHole hole;
  for (int y = 0; y < kGridSize; ++y) {
    for (int x = 0; x < kGridSize; ++x) SetWall(hole, {x, y}, *GridCell(g, x, y) == 3);
  }
  // The reader has made sure that each is a whole number the game holds exactly.
  hole.reference = Round(g.HoleReference);
  hole.par = Round(g.HeaderPar);
  hole.cup_x = Round(g.HeaderCupX);
  hole.cup_y = Round(g.HeaderCupY);
  hole.tee_width = Round(g.TeeWidth);
  hole.tee_left = Round(g.TeeLeft);
  hole.tee_row = Round(g.TeeRow);
  return hole;
}

}  // namespace

EditedHole OpenHoleFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
    return NewHole(ReferenceFromName(file));
  }
  return ReadWithTheGame(file);
}

void SaveHoleFile(const std::filesystem::path& file, const EditedHole& hole) {
  const std::string name = file.filename().string();
  const std::string text = HoleFileText(hole);
  {
    PrivateDirectory proof;
    ReplaceFile(proof.path() / name, name, text);
    if (!(ReadWithTheGame(proof.path() / name) == hole)) {
      throw GameFailure(name + ": not saved, it would not read back as edited");
    }
  }
  ReplaceFile(file, name, text);
}

PrivateDirectory::PrivateDirectory() {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "wren-golf-XXXXXX").string();
  if (ec || !mkdtemp(pattern.data())) {
    throw GameFailure(std::string("no temporary directory for the hole: ") +
                      std::strerror(ec ? ec.value() : errno));
  }
  path_ = pattern;
}

PrivateDirectory::~PrivateDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

int ReferenceFromName(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  const size_t start = name.find_first_of("0123456789");
  if (start == std::string::npos) return 1;
  const size_t end = std::min(name.find_first_not_of("0123456789", start), name.size());
  // More than four digits would not leave the status line room for a par.
  if (end - start > 4) return 1;
  return std::stoi(name.substr(start, end - start));
}

}  // namespace wren
