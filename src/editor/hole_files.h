// Opening and saving the edited hole file: read with the game's own hole file reader, written with
// the one safe replace of the program, and never a file the game would refuse.
#pragma once

#include <filesystem>
#include <string>

#include "editor/edited_hole.h"

namespace wren {

// The hole in `file`, as the game reads it; a new hole (NewHole) when there is no such file. A
// file the game cannot read throws GameFailure with the reader's message.
EditedHole OpenHoleFile(const std::filesystem::path& file);

// Writes the hole to `file`, after proving that the game's reader gives back exactly this hole from
// what is about to be written. Throws GameFailure, naming the file, when it cannot.
void SaveHoleFile(const std::filesystem::path& file, const EditedHole& hole);

// A directory of the program's own under the system's temporary directory, removed with everything
// in it at the end; for a hole file the game must read before it is saved or played.
class PrivateDirectory {
 public:
  PrivateDirectory();  // throws GameFailure when none can be made
  ~PrivateDirectory();
  PrivateDirectory(const PrivateDirectory&) = delete;
  PrivateDirectory& operator=(const PrivateDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The reference number a new hole takes from its file's name: the first number in it (HOLE37.DAT
// gives 37), or 1.
int ReferenceFromName(const std::filesystem::path& file);

}  // namespace wren
