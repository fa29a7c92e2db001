// Reading and saving files that someone else may have tampered with: whatever stands at a name,
// the game neither hangs, nor crashes, nor writes anywhere but the file it means.
#include "host/file_io.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// A file the game writes back must be its own: whatever a link at its name points to, even
// nothing, it is refused; everything else is read as ReadWholeFile reads it.
struct OwnCase {
  const char* label;
  std::function<void(const fs::path& at, const fs::path& victim)> plant;
  std::string message;  // "" when it reads; then `bytes`
  std::optional<std::string> bytes = std::nullopt;
};

class ReadOwnFileAt : public ::testing::TestWithParam<OwnCase> {};

TEST_P(ReadOwnFileAt, RefusesEveryLink) {
  TempDir dir, elsewhere;
  elsewhere.Write("victim", "private");
  const fs::path path = dir.path() / "F.DAT";
  GetParam().plant(path, elsewhere.path() / "victim");
  std::optional<std::string> bytes;
  EXPECT_EQ(FailureOf([&] { bytes = ReadOwnFile(path, "F.DAT"); }), GetParam().message);
  if (GetParam().message.empty()) {
    EXPECT_EQ(bytes, GetParam().bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, ReadOwnFileAt,
    ::testing::Values(
        OwnCase{"Missing", [](const fs::path&, const fs::path&) {}, "", std::nullopt},
        OwnCase{"AFile", [](const fs::path& at, const fs::path&) { std::ofstream(at) << "mine"; }, "",
                std::string("mine")},
        OwnCase{"LinkToAFile",
                [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); },
                "F.DAT: is a symbolic link, not a file"},
        OwnCase{"DanglingLink",
                [](const fs::path& at, const fs::path& victim) {
                  fs::create_symlink(victim.parent_path() / "made", at);
                },
                "F.DAT: is a symbolic link, not a file"},
        OwnCase{"LinkToTheNullDevice",
                [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/null", at); },
                "F.DAT: is a symbolic link, not a file"},
        OwnCase{"Directory", [](const fs::path& at, const fs::path&) { fs::create_directory(at); },
                "F.DAT: is a directory, not a file"},
        OwnCase{"NamedPipe",
                [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); },
                "F.DAT: is a named pipe, not a file"}),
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
  EXPECT_EQ(
      FailureOf([&] { ReplaceFile(dir.path() / "B.DAT", "B.DAT", "new", InOrder({"TAKEN"})); }),
      "B.DAT: cannot be written in " + dir.path().string() + ": every name tried for its new file is taken");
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

mode_t ModeOf(const fs::path& path) {
  struct stat file {};
  EXPECT_EQ(lstat(path.c_str(), &file), 0) << path;
  return file.st_mode & 07777;
}

// The new file keeps the old one's read and write bits, as many as it had, and nothing else: no
// execute, set-user-ID, set-group-ID or sticky bit survives a save, whoever saves.
TEST(ReplaceFile, KeepsOnlyTheOldFilesReadAndWriteBits) {
  struct Case {
    mode_t old, saved;
  };
  const Case cases[] = {{04755, 0644}, {06755, 0644}, {02775, 0664}, {01777, 0666}, {0755, 0644},
                        {0600, 0600},  {0640, 0640},  {0444, 0444},  {0664, 0664}};
  TempDir dir;
  const fs::path board = dir.path() / "B.DAT";
  for (const Case& c : cases) {
    dir.Write("B.DAT", "old");
    ASSERT_EQ(chmod(board.c_str(), c.old), 0);
    ReplaceFile(board, "B.DAT", "new");
    EXPECT_EQ(ModeOf(board), c.saved) << std::oct << c.old;
    EXPECT_EQ(dir.Read("B.DAT"), "new");
  }
}

// A first file gets the usual bits, as the creation mask leaves them.
TEST(ReplaceFile, AFirstFileGetsTheUsualBits) {
  TempDir dir;
  const mode_t old_mask = umask(022);
  ReplaceFile(dir.path() / "B.DAT", "B.DAT", "first");
  umask(old_mask);
  EXPECT_EQ(ModeOf(dir.path() / "B.DAT"), 0644u);
}

// A link at the file's own name is refused: its target's bits are another file's, and replacing
// the link would leave the player believing the target was saved.
TEST(ReplaceFile, RefusesALinkAtTheFilesNameAndLeavesBothAlone) {
  TempDir dir, elsewhere;
  elsewhere.Write("program", "#!/bin/sh\n");
  ASSERT_EQ(chmod((elsewhere.path() / "program").c_str(), 04755), 0);
  fs::create_symlink(elsewhere.path() / "program", dir.path() / "B.DAT");
  fs::create_symlink(elsewhere.path() / "made", dir.path() / "D.DAT");
  for (const char* name : {"B.DAT", "D.DAT"}) {
    EXPECT_EQ(FailureOf([&] { ReplaceFile(dir.path() / name, name, "new"); }),
              std::string(name) + ": is a symbolic link, not a file");
    EXPECT_TRUE(fs::is_symlink(dir.path() / name)) << name;
  }
  EXPECT_EQ(elsewhere.Read("program"), "#!/bin/sh\n");
  EXPECT_EQ(ModeOf(elsewhere.path() / "program"), 04755u);
  EXPECT_FALSE(fs::exists(elsewhere.path() / "made"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST(ReplaceFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  dir.Write("B.DAT", "old");
  std::string message;
  {
    const test::FileSizeLimit limit(2);
    message = FailureOf([&] { ReplaceFile(dir.path() / "B.DAT", "B.DAT", "much too long"); });
  }
  EXPECT_EQ(message, "B.DAT: cannot be written in " + dir.path().string() + ": File too large");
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

// Saves of a locked file are made only under its lock: a temporary of its save found once the lock
// is taken was left by a save that was killed, and goes. Anything else stays: another file's
// temporaries, a temporary of the same name in another directory (a game saving there now), and
// what is not a regular file.
TEST(LockFile, RemovesTheTemporariesThatKilledSavesLeftBesideTheFile) {
  TempDir dir, other;
  const std::vector<std::string> orphans = {"B.DAT.Zq3xY7bK.new", "B.DAT.AAAAAAAA.new", "B.DAT.x.new"};
  const std::vector<std::string> kept = {
      "B.DAT",         "B.DAT.lock",         "B.DAT.new",           "B.DAT..new",
      "B.DAT.a-b.new", "C.DAT.Zq3xY7bK.new", "XB.DAT.Zq3xY7bK.new", "B.DAT.Zq3xY7bK.old"};
  for (const std::string& name : orphans) dir.Write(name, "junk");
  for (const std::string& name : kept) dir.Write(name, "keep");
  fs::create_symlink(other.path() / "target", dir.path() / "B.DAT.LINK0000.new");
  fs::create_directory(dir.path() / "B.DAT.DIR00000.new");
  other.Write("B.DAT.Zq3xY7bK.new", "a save under way there");

  { const FileLock held = LockFile(dir.path() / "B.DAT", "B.DAT"); }

  for (const std::string& name : orphans) EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
  for (const std::string& name : kept) EXPECT_EQ(dir.Read(name), "keep") << name;
  EXPECT_TRUE(fs::is_symlink(dir.path() / "B.DAT.LINK0000.new"));
  EXPECT_TRUE(fs::is_directory(dir.path() / "B.DAT.DIR00000.new"));
  EXPECT_EQ(other.Read("B.DAT.Zq3xY7bK.new"), "a save under way there");
}

// While another game holds the lock its temporary is live: this game, waiting, removes nothing.
TEST(LockFile, RemovesNothingWhileAnotherHoldsTheLock) {
  TempDir dir;
  const FileLock held = LockFile(dir.path() / "B.DAT", "B.DAT");
  dir.Write("B.DAT.Zq3xY7bK.new", "being written");
  EXPECT_NE(FailureOf([&] { LockFile(dir.path() / "B.DAT", "B.DAT", 0.05); }), "");
  EXPECT_EQ(dir.Read("B.DAT.Zq3xY7bK.new"), "being written");
}

TEST(IsTemporaryOf, KnowsTheNamesASaveGivesItsNewFiles) {
  struct Case {
    const char* name;
    bool temporary;
  };
  const Case cases[] = {
      {"B.DAT.Zq3xY7bK.new", true},  {"B.DAT.9.new", true},        {"B.DAT.new", false},
      {"B.DAT..new", false},         {"B.DAT.a_b.new", false},     {"B.DATX.Zq3xY7bK.new", false},
      {"A.DAT.Zq3xY7bK.new", false}, {"B.DAT.Zq3xY7bK.ne", false}, {"B.DAT", false}};
  for (const Case& c : cases) EXPECT_EQ(IsTemporaryOf(c.name, "B.DAT"), c.temporary) << c.name;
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

// --- The place of a file the game will save, judged before the game starts.

struct PlaceCase {
  const char* label;
  std::function<void(const fs::path& dir, const fs::path& victim)> plant;
  std::string fault;  // after "B.DAT: "; "" when a save could go ahead
};

class CheckReplaceableAt : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(CheckReplaceableAt, FindsWhatWouldStopASaveAndWritesNothing) {
  TempDir dir, elsewhere;
  elsewhere.Write("victim", "private");
  GetParam().plant(dir.path(), elsewhere.path() / "victim");
  std::vector<fs::path> before;
  for (const auto& entry : fs::recursive_directory_iterator(dir.path())) before.push_back(entry.path());
  EXPECT_EQ(FailureOf([&] { CheckReplaceable(dir.path() / "B.DAT", "B.DAT"); }),
            GetParam().fault.empty() ? "" : "B.DAT: " + GetParam().fault);
  std::vector<fs::path> after;
  for (const auto& entry : fs::recursive_directory_iterator(dir.path())) after.push_back(entry.path());
  EXPECT_EQ(after, before);
  EXPECT_EQ(elsewhere.Read("victim"), "private");
}

INSTANTIATE_TEST_SUITE_P(
    Planted, CheckReplaceableAt,
    ::testing::Values(
        PlaceCase{"NothingYet", [](const fs::path&, const fs::path&) {}, ""},
        PlaceCase{"AFile", [](const fs::path& d, const fs::path&) { std::ofstream(d / "B.DAT") << "x"; }, ""},
        PlaceCase{"AFileAndItsLock",
                  [](const fs::path& d, const fs::path&) {
                    std::ofstream(d / "B.DAT") << "x";
                    std::ofstream(d / "B.DAT.lock");
                  },
                  ""},
        PlaceCase{"LinkToAFile",
                  [](const fs::path& d, const fs::path& victim) { fs::create_symlink(victim, d / "B.DAT"); },
                  "is a symbolic link, not a file"},
        PlaceCase{"DanglingLink",
                  [](const fs::path& d, const fs::path& victim) {
                    fs::create_symlink(victim.parent_path() / "made", d / "B.DAT");
                  },
                  "is a symbolic link, not a file"},
        PlaceCase{"Directory",
                  [](const fs::path& d, const fs::path&) { fs::create_directories(d / "B.DAT" / "x"); },
                  "is a directory, not a file"},
        PlaceCase{
            "NamedPipe",
            [](const fs::path& d, const fs::path&) { ASSERT_EQ(mkfifo((d / "B.DAT").c_str(), 0644), 0); },
            "is a named pipe, not a file"},
        PlaceCase{
            "LinkAtTheLock",
            [](const fs::path& d, const fs::path& victim) { fs::create_symlink(victim, d / "B.DAT.lock"); },
            "cannot be locked: B.DAT.lock is a symbolic link, not a file"},
        PlaceCase{"DirectoryAtTheLock",
                  [](const fs::path& d, const fs::path&) { fs::create_directories(d / "B.DAT.lock"); },
                  "cannot be locked: B.DAT.lock is a directory, not a file"}),
    [](const auto& info) { return std::string(info.param.label); });

// A directory still to be made is judged by the nearest one there is, and is not made.
TEST(CheckReplaceable, JudgesADirectoryStillToBeMadeByItsParent) {
  TempDir dir;
  EXPECT_EQ(FailureOf([&] { CheckReplaceable(dir.path() / "a" / "b" / "B.DAT", "B.DAT"); }), "");
  EXPECT_FALSE(fs::exists(dir.path() / "a"));
}

// What `body` throws when run by someone who cannot write to `directory`: as root, whom
// permissions do not stop, in a child process that has become the user nobody; otherwise with the
// directory's write bits taken away meanwhile.
std::string FailureWhereReadOnly(const fs::path& directory, const std::function<void()>& body) {
  if (geteuid() != 0) {
    fs::permissions(directory, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string message = FailureOf(body);
    fs::permissions(directory, fs::perms::owner_write, fs::perm_options::add);
    return message;
  }
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    constexpr uid_t kNobody = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    const std::string message = FailureOf(body);
    (void)!write(pipe_ends[1], message.data(), message.size());
    _exit(0);
  }
  close(pipe_ends[1]);
  std::string message;
  char buffer[512];
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
    message.append(buffer, static_cast<size_t>(n));
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? message : "the child could not become nobody";
}

TEST(CheckReplaceable, FindsADirectoryThatCannotBeWritten) {
  TempDir dir;
  dir.Write("B.DAT", "x");
  fs::permissions(dir.path() / "B.DAT", fs::perms::all, fs::perm_options::add);
  EXPECT_EQ(FailureWhereReadOnly(dir.path(), [&] { CheckReplaceable(dir.path() / "B.DAT", "B.DAT"); }),
            "B.DAT: cannot be written in " + dir.path().string() + ": Permission denied");
  // The same place still to be made in it.
  EXPECT_EQ(
      FailureWhereReadOnly(dir.path(), [&] { CheckReplaceable(dir.path() / "new" / "B.DAT", "B.DAT"); }),
      "B.DAT: cannot be written in " + dir.path().string() + ": Permission denied");
}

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
