// Where the console keeps its files: the host's disk for a game, memory for a hole that exists only
// as the editor's text or a link's bytes. Every failure is a GameFailure whose message names the
// file as the player knows it (`name`).
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wren {

// How long a game waits for another to finish its update of a shared file before it gives up.
constexpr double kLockPatienceSeconds = 10;

class FileStore {
 public:
  // Stands for the exclusive use of one file while it lives.
  class Lock {
   public:
    virtual ~Lock() = default;
  };

  virtual ~FileStore() = default;

  // The whole file, or nothing when there is none.
  virtual std::optional<std::string> Read(const std::filesystem::path& path, std::string_view name) = 0;
  // The same, for a file whose bytes will be written back (the hall of fame, a hole being edited):
  // it must be a file of its own, so a link at its name is refused, as a dangling one is.
  virtual std::optional<std::string> ReadOwn(const std::filesystem::path& path, std::string_view name) = 0;
  // Puts the bytes in place of the file as one step: a failure leaves the old file as it was.
  virtual void Replace(const std::filesystem::path& path, std::string_view name, std::string_view bytes) = 0;
  // A missing file is no failure.
  virtual void Remove(const std::filesystem::path& path, std::string_view name) = 0;
  virtual bool Exists(const std::filesystem::path& path) = 0;
  // Makes the directory and any missing parents, for a file kept away from the others.
  virtual void MakeDirectories(const std::filesystem::path& directory, std::string_view name) = 0;
  // Waits, at most `patience_seconds`, until no other game uses the file.
  virtual std::unique_ptr<Lock> LockFile(const std::filesystem::path& path, std::string_view name,
                                         double patience_seconds) = 0;
};

// Files that live only as long as the store: nobody else can see them, so a lock is always free.
class MemoryFileStore final : public FileStore {
 public:
  std::optional<std::string> Read(const std::filesystem::path& path, std::string_view name) override;
  // Memory holds no links.
  std::optional<std::string> ReadOwn(const std::filesystem::path& path, std::string_view name) override {
    return Read(path, name);
  }
  void Replace(const std::filesystem::path& path, std::string_view name, std::string_view bytes) override;
  void Remove(const std::filesystem::path& path, std::string_view name) override;
  bool Exists(const std::filesystem::path& path) override;
  void MakeDirectories(const std::filesystem::path&, std::string_view) override {}
  std::unique_ptr<Lock> LockFile(const std::filesystem::path& path, std::string_view name,
                                 double patience_seconds) override;

 private:
  std::map<std::filesystem::path, std::string> files_;
};

}  // namespace wren
