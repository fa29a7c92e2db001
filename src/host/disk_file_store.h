// The console's files on the host's disk, read and written with the checks of file_io.h: regular
// files only, safe replacement, a lock file beside a shared file.
#pragma once

#include "platform/file_store.h"

namespace wren {

class DiskFileStore final : public FileStore {
 public:
  std::optional<std::string> Read(const std::filesystem::path& path, std::string_view name) override;
  std::optional<std::string> ReadOwn(const std::filesystem::path& path, std::string_view name) override;
  void Replace(const std::filesystem::path& path, std::string_view name, std::string_view bytes) override;
  void Remove(const std::filesystem::path& path, std::string_view name) override;
  bool Exists(const std::filesystem::path& path) override;
  void MakeDirectories(const std::filesystem::path& directory, std::string_view name) override;
  std::unique_ptr<Lock> LockFile(const std::filesystem::path& path, std::string_view name,
                                 double patience_seconds) override;
};

}  // namespace wren
