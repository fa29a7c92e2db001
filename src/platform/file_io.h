// Whole-file reading and writing for every file the game and its tools keep: hole files, the
// hall of fame, key scripts and recordings. Messages name the file as the player knows it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace wren {

// Reads the whole file into `bytes`; false (with errno set) when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

// Writes the bytes to a new file beside the target, flushes it to the disk and renames it over the
// target, so that a failure at any moment leaves the old file as it was. Throws GameFailure,
// naming the file as `name`, when it cannot.
void ReplaceFile(const std::filesystem::path& path, std::string_view name, std::string_view bytes);

}  // namespace wren
