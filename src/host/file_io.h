// Whole-file reading and writing for every file the game and its tools keep: hole files, the
// hall of fame, key scripts, recordings and dumps. Every failure is a GameFailure whose message
// names the file as the player knows it (`name`), with any odd byte of the name shown visibly.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_store.h"

namespace wren {

// The most a hole file or the hall of fame may hold: the game's own are a few hundred bytes.
constexpr size_t kTextFileLimit = size_t{1} << 20;
// The most a key script or a recording may hold: one byte a key.
constexpr size_t kKeyScriptLimit = size_t{16} << 20;

// The whole of a regular file of at most `limit` bytes, or nothing when there is no file at `path`
// (a dangling link counts as none). A directory, a named pipe, a device, a larger file or a read
// error is a GameFailure. The file is opened without waiting, so a pipe never holds the game up.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string_view name,
                                         size_t limit = kTextFileLimit);

// The same for a file the game writes back (the hall of fame, a hole being edited), which must be
// its own file: a symbolic link at its name, even a dangling one, is refused with a GameFailure.
// Read through a link planted there, another user's private file would be saved beside the game's
// files for anyone to read.
std::optional<std::string> ReadOwnFile(const std::filesystem::path& path, std::string_view name);

// Everything that can be read from an open descriptor (standard input), at most `limit` bytes.
std::string ReadWholeStream(int fd, std::string_view name, size_t limit);

// Writes the bytes to a new file beside the target, syncs it to the disk, renames it over the
// target and syncs the directory, so that a failure at any moment leaves the old file as it was.
// The new file is created under an unpredictable name, exclusively and without following links,
// so nothing planted beside the target is written through. It keeps the read and write bits of the
// old file itself (never of what a link there points to), and no other: a program planted as the
// old file must not come out of a save as an executable, set-user-ID copy owned by whoever saved.
// A temporary left behind by a killed save is never read.
void ReplaceFile(const std::filesystem::path& path, std::string_view name, std::string_view bytes);
// The same, with the part of each temporary name tried given by `next_suffix` (for the tests that
// plant things at those names).
void ReplaceFile(const std::filesystem::path& path, std::string_view name, std::string_view bytes,
                 const std::function<std::string()>& next_suffix);

// An output file of the program's own (a dump, a recording), opened where it is named and
// emptied: a descriptor to write to, which the caller closes. Never waits on a pipe without reader.
int OpenOutputFile(const std::filesystem::path& path, std::string_view name);
// Writes all of `bytes` to `fd`; false with errno set when it cannot.
bool WriteAll(int fd, std::string_view bytes);
// OpenOutputFile, the bytes and the close, each checked.
void WriteWholeFile(const std::filesystem::path& path, std::string_view name, std::string_view bytes);

// An exclusive advisory lock that stands for the file at `path`, held while the guard lives.
// Several games may share one hall of fame; each takes the lock around its read, merge and write.
class FileLock {
 public:
  FileLock() = default;
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  friend FileLock LockFile(const std::filesystem::path&, std::string_view, double);
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// Takes the lock of the file at `path`, kept in the file beside it named as the file with ".lock"
// added (created when missing, never through a link). Another game holds it only for the moment
// its update takes; after `patience_seconds` the wait ends in a GameFailure, as does a lock file
// that is not a regular file. A locked file is only ever replaced by the lock's holder, so every
// temporary of its replacement found beside it once the lock is taken was left by a save that was
// killed: those are removed.
FileLock LockFile(const std::filesystem::path& path, std::string_view name,
                  double patience_seconds = kLockPatienceSeconds);

// Whether the temporary names that ReplaceFile gives the new files of `target` (a file name
// without directory) include `name`: the target's name, a dot, letters and digits, ".new".
bool IsTemporaryOf(std::string_view name, std::string_view target);

// Fails with a GameFailure naming the file, before anything is written, where a later ReadOwnFile,
// LockFile and ReplaceFile of `path` would: anything but a regular file at its name or its lock's
// (a link, a directory, a named pipe), a file that cannot be read, or a directory in which no new
// file can be made. A directory that is still to be made is judged by its nearest existing parent.
void CheckReplaceable(const std::filesystem::path& path, std::string_view name);

}  // namespace wren
