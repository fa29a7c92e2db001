#include "host/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <random>
#include <utility>

#include "platform/failure.h"
#include "platform/visible_bytes.h"

namespace wren {

namespace {

std::string Reason(int error) {
  return std::strerror(error);
}

[[noreturn]] void Fail(std::string_view name, const std::string& fault) {
  throw GameFailure(VisibleBytes(name) + ": " + fault);
}

// Closes its descriptor however the function that opened it ends.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// What stands at a name instead of a file, for the messages.
std::string NotAFile(mode_t mode) {
  if (S_ISLNK(mode)) return "is a symbolic link, not a file";
  if (S_ISDIR(mode)) return "is a directory, not a file";
  if (S_ISFIFO(mode)) return "is a named pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  return "is not a regular file";
}

[[noreturn]] void FailTooLarge(std::string_view name, unsigned long long size, size_t limit) {
  Fail(name, "is too large: " + std::to_string(size) + " bytes, and such a file holds at most " +
                 std::to_string(limit));
}

// Waits until `fd` is ready for `events`: a descriptor the program was handed may be non-blocking.
void AwaitReady(int fd, short events) {
  pollfd ready{fd, events, 0};
  while (::poll(&ready, 1, -1) < 0 && errno == EINTR) {
  }
}

std::string ReadUpTo(int fd, std::string_view name, size_t limit) {
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        AwaitReady(fd, POLLIN);
        continue;
      }
      Fail(name, "cannot be read: " + Reason(errno));
    }
    if (n == 0) return bytes;
    if (bytes.size() + static_cast<size_t>(n) > limit)
      FailTooLarge(name, bytes.size() + static_cast<size_t>(n), limit);
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

// Eight letters or digits; from the system's entropy, or the clock and the process when there is
// none, since the name only has to be hard to guess ahead of the save.
std::string RandomSuffix() {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  uint64_t bits = 0;
  try {
    std::random_device entropy;
    bits = (uint64_t{entropy()} << 32) ^ entropy();
  } catch (const std::exception&) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    bits = (static_cast<uint64_t>(now.tv_nsec) << 20) ^ static_cast<uint64_t>(now.tv_sec) ^
           (static_cast<uint64_t>(::getpid()) << 40);
  }
  std::string suffix;
  for (int i = 0; i < 8; ++i) {
    suffix += kLetters[bits % (sizeof kLetters - 1)];
    bits /= sizeof kLetters - 1;
  }
  return suffix;
}

// Makes a rename in `directory` last: without it a crash soon after the save can bring back the
// old name's old file. A file system that cannot sync a directory has nothing to sync.
bool SyncDirectory(const std::filesystem::path& directory, int& error) {
#ifdef O_DIRECTORY
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#else
  const int fd = ::open(directory.c_str(), O_RDONLY | O_CLOEXEC);
#endif
  if (fd < 0) return true;
  const Descriptor guard(fd);
  if (::fsync(fd) == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP || errno == EBADF)
    return true;
  error = errno;
  return false;
}

// The null device is the usual way to name an empty file (`--keys /dev/null`).
bool IsNullDevice(const struct stat& file) {
  struct stat null {};
  return S_ISCHR(file.st_mode) && ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) &&
         file.st_rdev == null.st_rdev;
}

// The read and write bits of a file's mode: all a saved file keeps of the old one's.
constexpr mode_t kReadWriteBits = 0666;

std::filesystem::path DirectoryOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// A directory as a player finds it in a message: from the root.
std::string PlaceOf(const std::filesystem::path& directory) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(directory, ec);
  std::string place = (ec ? directory : absolute.lexically_normal()).string();
  while (place.size() > 1 && place.back() == '/') place.pop_back();
  return place;
}

// A save that failed in `place`, the directory of the file, for a message that names both.
[[noreturn]] void FailIn(std::string_view name, const std::string& place, const std::string& fault) {
  throw GameFailure(VisibleBytes(name) + ": cannot be written in " + VisibleBytes(place) + ": " + fault,
                    place);
}

// Removes the temporaries of `path`'s replacement that stand beside it as regular files; what
// else stands at such a name (a link, a directory) is left alone, as a save leaves it alone.
void RemoveTemporariesOf(const std::filesystem::path& path) {
  const std::string base = path.filename().string();
  DIR* listing = ::opendir(DirectoryOf(path).c_str());
  if (!listing) return;
  const int directory = ::dirfd(listing);
  while (const dirent* entry = ::readdir(listing)) {
    if (!IsTemporaryOf(entry->d_name, base)) continue;
    struct stat found {};
    if (::fstatat(directory, entry->d_name, &found, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(found.st_mode)) {
      (void)::unlinkat(directory, entry->d_name, 0);
    }
  }
  ::closedir(listing);
}

// The whole of a regular file of at most `limit` bytes, or nothing when there is none. With
// `follow_links` false a symbolic link at the name is refused, a dangling one too.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::string_view name,
                                           size_t limit, bool follow_links) {
  // What is not a regular file is refused before it is opened (opening a device can do things),
  // and again after, from the descriptor itself, in case something else stood there by then.
  struct stat before {};
  const int looked = follow_links ? ::stat(path.c_str(), &before) : ::lstat(path.c_str(), &before);
  if (looked == 0 && !S_ISREG(before.st_mode)) {
    if (IsNullDevice(before)) return std::string();
    Fail(name, NotAFile(before.st_mode));
  }
  const int no_follow = follow_links ? 0 : O_NOFOLLOW;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | no_follow);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    if (errno == ELOOP && !follow_links) Fail(name, NotAFile(S_IFLNK));
    Fail(name, "cannot be read: " + Reason(errno));
  }
  const Descriptor guard(fd);
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) Fail(name, "cannot be read: " + Reason(errno));
  if (!S_ISREG(opened.st_mode)) Fail(name, NotAFile(opened.st_mode));
  if (opened.st_size > 0 && static_cast<unsigned long long>(opened.st_size) > limit) {
    FailTooLarge(name, static_cast<unsigned long long>(opened.st_size), limit);
  }
  return ReadUpTo(fd, name, limit);
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string_view name,
                                         size_t limit) {
  return ReadRegularFile(path, name, limit, true);
}

std::optional<std::string> ReadOwnFile(const std::filesystem::path& path, std::string_view name) {
  return ReadRegularFile(path, name, kTextFileLimit, false);
}

std::string ReadWholeStream(int fd, std::string_view name, size_t limit) {
  return ReadUpTo(fd, name, limit);
}

void ReplaceFile(const std::filesystem::path& path, std::string_view name, std::string_view bytes) {
  ReplaceFile(path, name, bytes, RandomSuffix);
}

void ReplaceFile(const std::filesystem::path& path, std::string_view name, std::string_view bytes,
                 const std::function<std::string()>& next_suffix) {
  const std::filesystem::path directory = DirectoryOf(path);
  const std::string base = path.filename().string();
  const std::string place = PlaceOf(directory);
  const auto fail_there = [&](const std::string& fault) { FailIn(name, place, fault); };
  // The new file gets the old one's read and write bits, a private board stays private, taken from
  // the old file itself: through a link they would be another file's. It is created private and
  // opened up only once it is ours, so nobody else can open it meanwhile.
  struct stat old {};
  const bool old_exists = ::lstat(path.c_str(), &old) == 0;
  if (old_exists && S_ISLNK(old.st_mode)) Fail(name, NotAFile(old.st_mode));
  const bool keep_mode = old_exists && S_ISREG(old.st_mode);

  // Whatever stands at a name tried (a planted link, a dangling one, a file) makes that name fail
  // here and another one be tried: nothing is ever written through it.
  constexpr int kAttempts = 100;
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
    temporary = directory / (base + "." + next_suffix() + ".new");
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                keep_mode ? 0600 : 0644);
    if (fd < 0 && errno != EEXIST) fail_there(Reason(errno));
  }
  if (fd < 0) fail_there("every name tried for its new file is taken");

  Descriptor file(fd);
  const auto give_up = [&](int error) {
    if (file.get() >= 0) ::close(file.release());
    ::unlink(temporary.c_str());
    fail_there(Reason(error));
  };
  if (keep_mode) {
    // A file system without permission bits keeps the private ones; that is no failure.
    (void)::fchmod(fd, old.st_mode & kReadWriteBits);
  }
  if (!WriteAll(fd, bytes)) give_up(errno);
  if (::fsync(fd) != 0) give_up(errno);
  if (::close(file.release()) != 0) give_up(errno);
  if (::rename(temporary.c_str(), path.c_str()) != 0) give_up(errno);
  int error = 0;
  if (!SyncDirectory(directory, error)) {
    throw GameFailure(VisibleBytes(name) + ": was written, but its directory " + VisibleBytes(place) +
                          " could not be synced to the disk: " + Reason(error),
                      place);
  }
}

int OpenOutputFile(const std::filesystem::path& path, std::string_view name) {
  // Without O_NONBLOCK a named pipe that nobody reads would hold the program up for ever; with it
  // the open fails at once. Writing itself waits as usual.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    if (errno == ENXIO) Fail(name, "cannot be written: it is a named pipe that nothing reads");
    Fail(name, "cannot be written: " + Reason(errno));
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        AwaitReady(fd, POLLOUT);
        continue;
      }
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view name, std::string_view bytes) {
  Descriptor file(OpenOutputFile(path, name));
  if (!WriteAll(file.get(), bytes)) Fail(name, "cannot be written: " + Reason(errno));
  if (::close(file.release()) != 0) Fail(name, "cannot be written: " + Reason(errno));
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileLock::~FileLock() {
  // Closing the descriptor gives the lock up.
  if (fd_ >= 0) ::close(fd_);
}

FileLock LockFile(const std::filesystem::path& path, std::string_view name, double patience_seconds) {
  const std::string lock_path = path.string() + ".lock";
  const std::string lock_name = VisibleBytes(std::string(name) + ".lock");
  // The lock file holds nothing and stays; it is opened for writing where that is allowed (some
  // network file systems lock only such files), else for reading, which locks as well here.
  constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  int fd = ::open(lock_path.c_str(), O_RDWR | kFlags, 0666);
  if (fd < 0 && errno == EACCES) fd = ::open(lock_path.c_str(), O_RDONLY | kFlags, 0666);
  if (fd < 0) {
    if (errno == ELOOP) Fail(name, "cannot be locked: " + lock_name + " is a symbolic link, not a file");
    if (errno == EISDIR) Fail(name, "cannot be locked: " + lock_name + " is a directory, not a file");
    Fail(name, "cannot be locked: " + lock_name + ": " + Reason(errno));
  }
  Descriptor lock(fd);
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) Fail(name, "cannot be locked: " + lock_name + ": " + Reason(errno));
  if (!S_ISREG(opened.st_mode)) Fail(name, "cannot be locked: " + lock_name + " " + NotAFile(opened.st_mode));

  // Polled rather than waited for, so that a game that never lets go (stopped in the middle of its
  // save) cannot hold this one up for ever.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(patience_seconds);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      RemoveTemporariesOf(path);
      return FileLock(lock.release());
    }
    const int error = errno;
    if (error == EINTR) continue;
    // A file system that keeps no locks at all leaves nothing to wait for, and tells nobody that
    // another save is under way: its temporaries stay.
    if (error == ENOLCK || error == EOPNOTSUPP || error == EINVAL) return FileLock(lock.release());
    if (error != EWOULDBLOCK) Fail(name, "cannot be locked: " + lock_name + ": " + Reason(error));
    if (std::chrono::steady_clock::now() >= deadline) {
      Fail(name, "cannot be locked: another game has been updating it for too long (" + lock_name + ")");
    }
    timespec pause{0, 10'000'000};
    ::nanosleep(&pause, nullptr);
  }
}

bool IsTemporaryOf(std::string_view name, std::string_view target) {
  constexpr std::string_view kEnd = ".new";
  if (name.size() <= target.size() + 1 + kEnd.size() || !name.starts_with(target) || !name.ends_with(kEnd))
    return false;
  if (name[target.size()] != '.') return false;
  const std::string_view suffix =
      name.substr(target.size() + 1, name.size() - target.size() - 1 - kEnd.size());
  return std::all_of(suffix.begin(), suffix.end(), [](char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
  });
}

void CheckReplaceable(const std::filesystem::path& path, std::string_view name) {
  (void)ReadOwnFile(path, name);
  const std::string lock_name = VisibleBytes(std::string(name) + ".lock");
  struct stat lock {};
  if (::lstat((path.string() + ".lock").c_str(), &lock) == 0 && !S_ISREG(lock.st_mode)) {
    Fail(name, "cannot be locked: " + lock_name + " " + NotAFile(lock.st_mode));
  }
  // A directory still to be made is made in its nearest existing parent.
  std::filesystem::path directory = DirectoryOf(path);
  struct stat found {};
  int looked = ::stat(directory.c_str(), &found);
  while (looked != 0 && errno == ENOENT && directory != DirectoryOf(directory)) {
    directory = DirectoryOf(directory);
    looked = ::stat(directory.c_str(), &found);
  }
  const int looked_error = errno;
  const std::string place = PlaceOf(directory);
  const auto fail_there = [&](const std::string& fault) { FailIn(name, place, fault); };
  if (looked != 0) fail_there(Reason(looked_error));
  if (!S_ISDIR(found.st_mode)) fail_there("it is not a directory");
  if (::faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) != 0) fail_there(Reason(errno));
}

}  // namespace wren
