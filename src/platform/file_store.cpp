/*
 * Keeps files in a map keyed by the lexically normal form of each path, so "a/./b" and "a/b" reach
 * the same entry. Names go unused, since none of these operations can fail, and a lock is an empty
 * object handed back at once.
 */
#include "platform/file_store.h"

namespace wren {

std::optional<std::string> MemoryFileStore::Read(const std::filesystem::path& path, std::string_view) {
  // A path is normalized here as in every other method, so each spelling finds the entry that
  // Replace stored.
  const auto found = files_.find(path.lexically_normal());
  if (found == files_.end()) return std::nullopt;
  return found->second;
}

void MemoryFileStore::Replace(const std::filesystem::path& path, std::string_view, std::string_view bytes) {
  files_[path.lexically_normal()] = std::string(bytes);
}

void MemoryFileStore::Remove(const std::filesystem::path& path, std::string_view) {
  files_.erase(path.lexically_normal());
}

bool MemoryFileStore::Exists(const std::filesystem::path& path) {
  return files_.count(path.lexically_normal()) != 0;
}

// The lock is free at once, so the patience is not used.
std::unique_ptr<FileStore::Lock> MemoryFileStore::LockFile(const std::filesystem::path&, std::string_view,
                                                           double) {
  return std::make_unique<Lock>();
}

}  // namespace wren
