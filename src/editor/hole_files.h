// Opening and saving the edited hole file: read with the game's own hole file reader, written with
// the one safe replace of the file store, and never a file the game would refuse.
#pragma once

#include <filesystem>
#include <string>

#include "editor/edited_hole.h"
#include "platform/file_store.h"

namespace wren {

// The hole in `file`, as the game reads it; a new hole (NewHole) when there is no such file. A
// file the game cannot read throws GameFailure with the reader's message, and so does a symbolic
// link at the file's name: what is edited is saved back to the same name, and never through a
// link, so the player edits the file it points to instead.
// `is_new`, when given, tells whether there was no such file.
EditedHole OpenHoleFile(FileStore& files, const std::filesystem::path& file, bool* is_new = nullptr);

// The hole the game's reader makes of the bytes of a hole file named `name`.
EditedHole ReadHoleText(std::string_view name, std::string_view bytes);

// Writes the hole to `file`, after proving that the game's reader gives back exactly this hole from
// what is about to be written. Throws GameFailure, naming the file, when it cannot.
void SaveHoleFile(FileStore& files, const std::filesystem::path& file, const EditedHole& hole);

// The reference number a new hole takes from its file's name: the first number in it (HOLE37.DAT
// gives 37), or 1.
int ReferenceFromName(const std::filesystem::path& file);

}  // namespace wren
