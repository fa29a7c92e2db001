// The page's files: the hole files it carries and the hall of fame, kept in the browser's storage
// (IndexedDB) for the site the page comes from, which every tab of the page on that site shares.
// The files live in the page's memory as on a disk; each change is stored at once, as one
// transaction, so the stored board is always a whole one. A lock is shared by every tab (the Web
// Locks API): while a game holds it no other tab updates the file, and the file is first read again
// from the storage, so that what another tab saved meanwhile is ranked in rather than overwritten.
// Where the browser refuses the page its storage, the game plays on with its files in memory and
// the page says that the hall of fame is not kept.
#pragma once

#include "host/disk_file_store.h"
#include "platform/file_store.h"

namespace wren {

class BrowserFileStore final : public FileStore {
 public:
  std::optional<std::string> Read(const std::filesystem::path& path, std::string_view name) override;
  std::optional<std::string> ReadOwn(const std::filesystem::path& path, std::string_view name) override;
  void Replace(const std::filesystem::path& path, std::string_view name, std::string_view bytes) override;
  void Remove(const std::filesystem::path& path, std::string_view name) override;
  bool Exists(const std::filesystem::path& path) override;
  void MakeDirectories(const std::filesystem::path& directory, std::string_view name) override;
  std::unique_ptr<Lock> LockFile(const std::filesystem::path& path, std::string_view name,
                                 double patience_seconds) override;

 private:
  DiskFileStore memory_;  // the page's own file system, in its memory
};

}  // namespace wren
