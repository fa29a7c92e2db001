/*
 * Sends standard error into a temporary file while the object lives. Release then restores it and
 * writes back what was kept, minus lines beginning "ALSA lib ". If either dup step fails, the
 * redirect is dropped and Release does nothing.
 */
#include "host/standard_error_aside.h"

#include <unistd.h>

#include <algorithm>
#include <string_view>

namespace wren {

std::string WithoutAudioLibraryChatter(const std::string& said) {
  std::string kept;
  for (size_t start = 0; start < said.size();) {
    // The last line may lack a newline; clamping to size()-1 still ends it at the text's end. For
    // "ab", find gives npos, min gives 1, and end is 2.
    const size_t end = std::min(said.find('\n', start), said.size() - 1) + 1;
    const std::string_view line(said.data() + start, end - start);
    if (!line.starts_with("ALSA lib ")) kept += line;
    start = end;
  }
  return kept;
}

StandardErrorAside::StandardErrorAside() {
  kept_ = std::tmpfile();
  if (!kept_) return;
  // Flushed first so that text buffered before the switch reaches the real standard error, not the
  // file.
  std::fflush(stderr);
  saved_ = dup(STDERR_FILENO);
  if (saved_ < 0 || dup2(fileno(kept_), STDERR_FILENO) < 0) {
    if (saved_ >= 0) close(saved_);
    saved_ = -1;
    std::fclose(kept_);
    kept_ = nullptr;
  }
}

void StandardErrorAside::Release() {
  if (!kept_) return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  std::rewind(kept_);
  std::string said;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, kept_)) > 0) said.append(buffer, got);
  std::fclose(kept_);
  kept_ = nullptr;
  saved_ = -1;
  const std::string kept = WithoutAudioLibraryChatter(said);
  for (size_t written = 0; written < kept.size();) {
    const ssize_t n = write(STDERR_FILENO, kept.data() + written, kept.size() - written);
    if (n <= 0) break;  // nowhere left to say it
    written += static_cast<size_t>(n);
  }
}

}  // namespace wren
