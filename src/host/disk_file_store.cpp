/*
 * Puts the FileStore interface onto the host's disk: reads, replacements and locks go to the
 * file_io functions, which check and throw GameFailure, while removal, existence and directory
 * making call std::filesystem and mkdir directly.
 */
#include "host/disk_file_store.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "host/file_io.h"
#include "platform/failure.h"
#include "platform/visible_bytes.h"

namespace wren {

namespace {
// Holds a FileLock behind the FileStore::Lock interface, so destroying it releases the lock.
class HeldFileLock final : public FileStore::Lock {
 public:
  explicit HeldFileLock(FileLock lock) : lock_(std::move(lock)) {}

 private:
  FileLock lock_;
};
}  // namespace

std::optional<std::string> DiskFileStore::Read(const std::filesystem::path& path, std::string_view name) {
  return ReadWholeFile(path, name);
}

std::optional<std::string> DiskFileStore::ReadOwn(const std::filesystem::path& path, std::string_view name) {
  return ReadOwnFile(path, name);
}

void DiskFileStore::Replace(const std::filesystem::path& path, std::string_view name,
                            std::string_view bytes) {
  ReplaceFile(path, name, bytes);
}

void DiskFileStore::Remove(const std::filesystem::path& path, std::string_view name) {
  std::error_code ec;
  // A missing file leaves ec unset, so only a real failure throws.
  std::filesystem::remove(path, ec);
  if (ec) throw GameFailure(VisibleBytes(name) + ": cannot be deleted: " + ec.message());
}

bool DiskFileStore::Exists(const std::filesystem::path& path) {
  std::error_code ec;
  // A failure to look counts as no file.
  return std::filesystem::exists(path, ec);
}

// Each directory made is readable by its owner only, as the base directory rules ask.
void DiskFileStore::MakeDirectories(const std::filesystem::path& directory, std::string_view name) {
  std::error_code ec;
  // Recursion stops at an existing directory or at the empty parent of a relative name such as
  // "a", and parents are made before their children.
  if (directory.empty() || std::filesystem::is_directory(directory, ec)) return;
  MakeDirectories(directory.parent_path(), name);
  if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) {
    throw GameFailure(VisibleBytes(name) + ": cannot be written: cannot make " + directory.string() + ": " +
                      std::strerror(errno));
  }
}

std::unique_ptr<FileStore::Lock> DiskFileStore::LockFile(const std::filesystem::path& path,
                                                         std::string_view name, double patience_seconds) {
  // Qualified, since the bare name here would find this member itself.
  return std::make_unique<HeldFileLock>(wren::LockFile(path, name, patience_seconds));
}

}  // namespace wren
