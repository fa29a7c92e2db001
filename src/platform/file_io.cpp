/*
 * Writes a file through a temporary file beside it, which is flushed to disk and then renamed over
 * the target, and reads a file whole. A write failure becomes a GameFailure that names the file as
 * the player knows it and gives the system's reason.
 */
#include "platform/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/failure.h"

namespace wren {

namespace {

// The system's text for an errno value; it ends every write failure's message.
std::string Reason(int error) {
  return std::strerror(error);
}

}  // namespace

void ReplaceFile(const std::filesystem::path& path, std::string_view name, std::string_view bytes) {
  // The temporary sits beside the target (HOLE1.DAT becomes HOLE1.DAT.new), so the rename stays
  // within one directory; O_TRUNC empties any leftover from an earlier attempt.
  const std::filesystem::path temporary = path.string() + ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw GameFailure(std::string(name) + ": cannot be written: " + Reason(errno));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A write interrupted by a signal is retried.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so ENOSPC gives the reason.
      const int error = n < 0 ? errno : ENOSPC;
      ::close(fd);
      ::unlink(temporary.c_str());
      throw GameFailure(std::string(name) + ": cannot be written: " + Reason(error));
    }
    done += static_cast<size_t>(n);
  }
  // The bytes reach the disk before the name points at them.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throw GameFailure(std::string(name) + ": cannot be written: " + Reason(error));
  }
  // The rename replaces the target in one step; on failure the temporary is removed and the old
  // file is left as it was.
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throw GameFailure(std::string(name) + ": cannot be written: " + Reason(error));
  }
}

// Gives false when the file cannot be opened, or when a read fails partway, in which case `bytes`
// may hold part of the file.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace wren
