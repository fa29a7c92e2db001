#include "editor/hole_files.h"

#include <algorithm>

#include "course/course_grid.h"
#include "course/hole_file.h"
#include "editor/hole_text.h"
#include "platform/failure.h"
#include "platform/numbers.h"

namespace wren {

// What the game's reader makes of the file: the walls it enters into the grid and the header.
EditedHole ReadHoleText(std::string_view name, std::string_view bytes) {
  const HoleFileContents read = ReadHoleBytes(name, bytes);
  EditedHole hole;
  for (int y = 0; y < kGridSize; ++y) {
    for (int x = 0; x < kGridSize; ++x) {
      SetWall(hole, {x, y}, read.grid[static_cast<size_t>(y) * kGridSize + x] == kWall);
    }
  }
  // The reader has made sure that each is a whole number the game holds exactly.
  hole.reference = Round(read.reference);
  hole.par = Round(read.par);
  hole.cup_x = Round(read.cup_x);
  hole.cup_y = Round(read.cup_y);
  hole.tee_width = Round(read.tee_width);
  hole.tee_left = Round(read.tee_left);
  hole.tee_row = Round(read.tee_row);
  return hole;
}

EditedHole OpenHoleFile(FileStore& files, const std::filesystem::path& file, bool* is_new) {
  const std::string name = file.filename().string();
  // The file is written back where it is read: a link is refused as the hall of fame's is, and
  // the player edits the file it points to instead.
  const std::optional<std::string> bytes = files.ReadOwn(file, name);
  if (is_new) *is_new = !bytes;
  if (!bytes) return NewHole(ReferenceFromName(file));
  return ReadHoleText(name, *bytes);
}

void SaveHoleFile(FileStore& files, const std::filesystem::path& file, const EditedHole& hole) {
  const std::string name = file.filename().string();
  const std::string text = HoleFileText(hole);
  if (!(ReadHoleText(name, text) == hole)) {
    throw GameFailure(name + ": it would not read back as edited");
  }
  files.Replace(file, name, text);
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
