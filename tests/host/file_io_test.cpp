// Reading and saving files that someone else may have tampered with: whatever stands at a name,
// the game neither hangs, nor crashes, nor writes anywhere but the file it means.
#include "host/file_io.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/visible_bytes.h"
#include "support/harness.h"

namespace wren {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

std::string FailureOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const GameFailure& failure) {
    return failure.what();
  }
  return "";
}

// A file of `size` bytes, an "x" and then a hole that takes no room on the disk.
void Sparse(const fs::path& path, uintmax_t size) {
  { std::ofstream(path, std::ios::binary).put('x'); }
  fs::resize_file(path, size);
}

// --- Reading.

struct ReadCase {
  const char* label;
  std::function<void(const fs::path&)> plant;  // puts something at the path
  std::string message;                         // "" when it reads; then `bytes`
  std::optional<std::string> bytes = std::nullopt;
};

class ReadWholeFileAt : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadWholeFileAt, RefusesWhatIsNotAFileWithAMessageAndNeverWaits) {
  const ReadCase& c = GetParam();
  TempDir dir;
  const fs::path path = dir.path() / "F.DAT";
  c.plant(path);
  std::optional<std::string> bytes;
  const std::string message = FailureOf([&] { bytes = ReadWholeFile(path, "F.DAT"); });
  EXPECT_EQ(message, c.message);
  if (c.message.empty()) {
    EXPECT_EQ(bytes, c.bytes);
  }
}

const std::string kLimit = std::to_string(kTextFileLimit);

INSTANTIATE_TEST_SUITE_P(
    Hostile, ReadWholeFileAt,
    ::testing::Values(
        ReadCase{"Missing", [](const fs::path&) {}, "", std::nullopt},
        ReadCase{"DanglingLink", [](const fs::path& p) { fs::create_symlink("/nonexistent/victim", p); }, "",
                 std::nullopt},
        ReadCase{"NulBytesAndAllKept",
                 [](const fs::path& p) { std::ofstream(p, std::ios::binary) << std::string("A\0B\x1A", 4); },
                 "", std::string("A\0B\x1A", 4)},
        ReadCase{"Directory", [](const fs::path& p) { fs::create_directory(p); },
                 "F.DAT: is a directory, not a file"},
        ReadCase{"NamedPipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
                 "F.DAT: is a named pipe, not a file"},
        ReadCase{"LinkToAnEndlessDevice", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                 "F.DAT: is a device, not a file"},
        // The null device is how one names an empty file.
        ReadCase{"LinkToTheNullDevice", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "",
                 std::string()},
        // A regular file whose reading fails: this process's memory at address 0, never mapped.
        ReadCase{"ReadError", [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); },
                 "F.DAT: cannot be read: Input/output error"},
        ReadCase{"ThreeGigabytes", [](const fs::path& p) { Sparse(p, uintmax_t{3} << 30); },
                 "F.DAT: is too large: 3221225472 bytes, and such a file holds at most " + kLimit},
        ReadCase{"OneByteOverTheLimit", [](const fs::path& p) { Sparse(p, kTextFileLimit + 1); },
                 "F.DAT: is too large: " + std::to_string(kTextFileLimit + 1) +
                     " bytes, and such a file holds at most " + kLimit},
        ReadCase{"AtTheLimit", [](const fs::path& p) { Sparse(p, kTextFileLimit); }, "",
                 "x" + std::string(kTextFileLimit - 1, '\0')}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ReadWholeFile, ShowsOddBytesOfTheNameVisibly) {
  TempDir dir;
  fs::create_directory(dir.path() / "x");
  EXPECT_EQ(FailureOf([&] { ReadWholeFile(dir.path() / "x", std::string("\x1b[2J\0.DAT", 9)); }),
            "\\x1b[2J\\0.DAT: is a directory, not a file");
}

TEST(ReadWholeStream, ReadsAPipeUpToItsEndAndRefusesMoreThanTheLimit) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  ASSERT_EQ(write(pipe_ends[1], "abcdef", 6), 6);
  close(pipe_ends[1]);
  EXPECT_EQ(FailureOf([&] { ReadWholeStream(pipe_ends[0], "standard input", 5); }),
            "standard input: is too large: 6 bytes, and such a file holds at most 5");
  close(pipe_ends[0]);
  ASSERT_EQ(pipe(pipe_ends), 0);
  ASSERT_EQ(write(pipe_ends[1], "abcdef", 6), 6);
  close(pipe_ends[1]);
  EXPECT_EQ(ReadWholeStream(pipe_ends[0], "standard input", 6), "abcdef");
  close(pipe_ends[0]);
}

// --- Saving.

// The temporary names a save tries, in order, as the tests choose them; the last one repeats.
std::function<std::string()> InOrder(std::vector<std::string> suffixes) {
  auto next = std::make_shared<size_t>(0);
  return [suffixes, next]() -> std::string {
    const size_t at = std::min(*next, suffixes.size() - 1);
    ++*next;
    return suffixes[at];
  };
}

struct PlantCase {
  const char* label;
  // Puts something at `at`, a name the save will try first; `victim` is a file outside the
  // directory that a planted link points to.
  std::function<void(const fs::path& at, const fs::path& victim)> plant;
};

class SaveBeside : public ::testing::TestWithParam<PlantCase> {};

TEST_P(SaveBeside, NeverWritesThroughWhatStandsAtANameItTries) {
  TempDir dir, elsewhere;
  const fs::path board = dir.path() / "B.DAT";
  const fs::path victim = elsewhere.path() / "victim";
  elsewhere.Write("victim", "precious");
  dir.Write("B.DAT", "old");
  const fs::path first = dir.path() / "B.DAT.AAAAAAAA.new";
  GetParam().plant(first, victim);
  const auto status_before = fs::symlink_status(first).type();

  ReplaceFile(board, "B.DAT", "new", InOrder({"AAAAAAAA", "BBBBBBBB"}));

  EXPECT_EQ(dir.Read("B.DAT"), "new");
  EXPECT_EQ(fs::symlink_status(board).type(), fs::file_type::regular);
  EXPECT_EQ(elsewhere.Read("victim"), "precious");
  EXPECT_FALSE(fs::exists(elsewhere.path() / "made"));
  // What was planted is left as it was, and the save's own new file is gone (renamed).
  EXPECT_EQ(fs::symlink_status(first).type(), status_before);
  EXPECT_FALSE(fs::exists(dir.path() / "B.DAT.BBBBBBBB.new"));
}

INSTANTIATE_TEST_SUITE_P(
    Planted, SaveBeside,
    ::testing::Values(
        PlantCase{"LinkToAFile",
                  [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); }},
        PlantCase{"DanglingLink",
                  [](const fs::path& at, const fs::path& victim) {
                    fs::create_symlink(victim.parent_path() / "made", at);
                  }},
        PlantCase{"Directory",
                  [](const fs::path& at, const fs::path&) { fs::create_directories(at / "keep"); }},
        PlantCase{"NamedPipe",
                  [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); }},
        PlantCase{"StaleTemporary", [](const fs::path& at,
                                       const fs::path&) { std::ofstream(at, std::ios::binary) << "junk"; }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ReplaceFile, GivesUpWhenEveryNameIsTakenAndKeepsTheOldFile) {
  TempDir dir;
  dir.Write("B.DAT", "old");
  fs::create_symlink("/nonexistent", dir.path() / "B.DAT.TAKEN.new");
  EXPECT_EQ(FailureOf([&] { ReplaceFile(dir.path() / "B.DAT", "B.DAT", "new", InOrder({"TAKEN"})); }),
            "B.DAT: cannot be written: every name tried for its new file is taken");
  EXPECT_EQ(dir.Read("B.DAT"), "old");
}

TEST(ReplaceFile, UsesAnotherUnguessableNameEachTime) {
  TempDir dir;
  // Every save leaves nothing behind but the file itself.
  for (int i = 0; i < 3; ++i) ReplaceFile(dir.path() / "B.DAT", "B.DAT", std::to_string(i));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"B.DAT"});
  EXPECT_EQ(dir.Read("B.DAT"), "2");
}

// The new board keeps the old one's permission bits; a first board gets the usual ones.
TEST(ReplaceFile, KeepsTheOldFilesPermissionBits) {
  TempDir dir;
  const fs::path board = dir.path() / "B.DAT";
  const mode_t old_mask = umask(022);
  for (const mode_t mode : {0600, 0640, 0444, 0664}) {
    dir.Write("B.DAT", "old");
    ASSERT_EQ(chmod(board.c_str(), mode), 0);
    ReplaceFile(board, "B.DAT", "new");
    struct stat saved {};
    ASSERT_EQ(stat(board.c_str(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, mode) << std::oct << mode;
  }
  fs::remove(board);
  ReplaceFile(board, "B.DAT", "first");
  struct stat first {};
  ASSERT_EQ(stat(board.c_str(), &first), 0);
  EXPECT_EQ(first.st_mode & 07777, 0644u);
  umask(old_mask);
}

TEST(ReplaceFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  dir.Write("B.DAT", "old");
  std::string message;
  {
    const test::FileSizeLimit limit(2);
    message = FailureOf([&] { ReplaceFile(dir.path() / "B.DAT", "B.DAT", "much too long"); });
  }
  EXPECT_EQ(message, "B.DAT: cannot be written: File too large");
  EXPECT_EQ(dir.Read("B.DAT"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// --- The lock.

TEST(LockFile, WaitsForAnotherHolderAndGivesUpAfterItsPatience) {
  TempDir dir;
  const fs::path board = dir.path() / "B.DAT";
  std::optional<FileLock> held = LockFile(board, "B.DAT");
  // Each lock is taken through a descriptor of its own, so even in one process they exclude each other.
  EXPECT_EQ(FailureOf([&] { LockFile(board, "B.DAT", 0.05); }),
            "B.DAT: cannot be locked: another game has been updating it for too long (B.DAT.lock)");
  held.reset();
  EXPECT_EQ(FailureOf([&] { const FileLock again = LockFile(board, "B.DAT", 0.05); }), "");
  EXPECT_FALSE(fs::exists(board));  // the lock never makes the file it stands for
}

TEST(LockFile, IsHeldAgainstOtherProcessesToo) {
  TempDir dir;
  const fs::path board = dir.path() / "B.DAT";
  const FileLock held = LockFile(board, "B.DAT");
  const int fd = open((board.string() + ".lock").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  EXPECT_NE(flock(fd, LOCK_EX | LOCK_NB), 0);
  close(fd);
}

struct LockCase {
  const char* label;
  std::function<void(const fs::path& at, const fs::path& victim)> plant;
  std::string fault;
};

class LockBeside : public ::testing::TestWithParam<LockCase> {};

TEST_P(LockBeside, RefusesWhatIsNotItsOwnFile) {
  TempDir dir, elsewhere;
  elsewhere.Write("victim", "precious");
  const fs::path lock = dir.path() / "B.DAT.lock";
  GetParam().plant(lock, elsewhere.path() / "victim");
  EXPECT_EQ(FailureOf([&] { LockFile(dir.path() / "B.DAT", "B.DAT", 0.05); }),
            "B.DAT: cannot be locked: B.DAT.lock " + GetParam().fault);
  EXPECT_EQ(elsewhere.Read("victim"), "precious");
  EXPECT_FALSE(fs::exists(elsewhere.path() / "made"));
}

INSTANTIATE_TEST_SUITE_P(
    Planted, LockBeside,
    ::testing::Values(
        LockCase{"LinkToAFile",
                 [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); },
                 "is a symbolic link, not a file"},
        LockCase{"DanglingLink",
                 [](const fs::path& at, const fs::path& victim) {
                   fs::create_symlink(victim.parent_path() / "made", at);
                 },
                 "is a symbolic link, not a file"},
        LockCase{"NamedPipe",
                 [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); },
                 "is a named pipe, not a file"},
        LockCase{"Directory",
                 [](const fs::path& at, const fs::path&) { fs::create_directories(at / "keep"); },
                 "is a directory, not a file"}),
    [](const auto& info) { return std::string(info.param.label); });

// --- Messages.

TEST(VisibleBytes, WritesOutEveryByteThatIsNotPrintable) {
  struct Case {
    std::string bytes, shown;
  };
  const Case cases[] = {
      {"HOLE7.DAT", "HOLE7.DAT"},       {std::string("A\0B", 3), "A\\0B"},
      {"\x1b[31mRED", "\\x1b[31mRED"},  {"tab\there\r\n", "tab\\there\\r\\n"},
      {"back\\slash", "back\\\\slash"}, {"\x7f\x80\x9b\xff", "\\x7f\\x80\\x9b\\xff"},
  };
  for (const Case& c : cases) EXPECT_EQ(VisibleBytes(c.bytes), c.shown);
}

}  // namespace
}  // namespace wren
