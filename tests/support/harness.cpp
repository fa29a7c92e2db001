/*
 * Test helpers that hold a per-test resource and put things back when they end: a temporary
 * directory removed on destruction, a file size limit lifted on destruction, and one row of the
 * harness console's text.
 */
#include "support/harness.h"

#include <sys/resource.h>

#include <csignal>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace wren::test {

TempDir::TempDir() {
  std::random_device entropy;
  path_ = std::filesystem::temp_directory_path() /
          ("wren-test-" + std::to_string(entropy()) + std::to_string(entropy()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of a destructor.
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out << bytes;
}

std::string TempDir::Read(const std::string& name) const {
  return ReadFile(path_ / name);
}

std::string TempDir::ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

FileSizeLimit::FileSizeLimit(unsigned long bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  previous_ = limit.rlim_cur;
  // With SIGXFSZ ignored, an oversize write fails with an error instead of ending the process.
  // Only the soft limit is lowered, so the destructor can raise it back.
  previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = previous_;
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previous_handler_);
}

std::string Harness::Row(int r) const {
  std::istringstream lines(Text());
  std::string line;
  // std::getline empties the line when it fails, so a row past the text's end gives "", as r below
  // 1 does.
  for (int i = 1; i <= r && std::getline(lines, line); ++i) {
  }
  return line;
}

}  // namespace wren::test
