// The real program, run headless from its command line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/options.h"
#include "course/hole_file.h"
#include "frontends/headless/headless.h"
#include "host/file_io.h"
#include "platform/numbers.h"
#include "play/hole_search.h"
#include "round_keys.h"
#include "sharing/address.h"
#include "sharing/daily_hole.h"
#include "shell/round.h"
#include "shell/set_up.h"
#include "support/fixture_course.h"
#include "support/harness.h"

namespace wren {
namespace {

using test::TempDir;

// Runs the built program through the shell with its standard error thrown away. A run that ends by
// a signal gives -1 instead of a status. The arguments are pasted in unquoted, so the paths they
// hold need no quoting for the shell.
int RunGolf(const std::string& arguments) {
  const std::string command = std::string(WREN_GOLF_BINARY) + " " + arguments + " 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// With an empty key script the run still ends with status 0, and both dumps are written from the
// title screen.
TEST(CommandLine, AnEmptyKeyScriptLeavesTheTitleScreenInTheDumps) {
  TempDir dir;
  const auto text = dir.path() / "t.txt", png = dir.path() / "t.png";
  ASSERT_EQ(RunGolf("--frontend headless --keys /dev/null --dir " + dir.path().string() + " --dump-text " +
                    text.string() + " --dump-png " + png.string()),
            0);
  std::ifstream in(text);
  const std::string screen((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Tab(27) puts the title row after 26 spaces on its own line.
  EXPECT_NE(screen.find("\n                          W R E N   M E M O R I A L\n"), std::string::npos);
  EXPECT_NE(screen.find("PRESS ANY KEY TO BEGIN..."), std::string::npos);
  std::ifstream image(png, std::ios::binary);
  std::string header(8, '\0');
  image.read(header.data(), 8);
  // The picture dump must begin with the PNG signature.
  EXPECT_EQ(header, "\x89PNG\r\n\x1A\n");
}

// Status 2 is for a command line the program refuses: an unknown option or frontend, or a key
// script or directory that is not there. --help is no error and gives 0.
TEST(CommandLine, UnknownOptionsAndMissingFilesExitWithStatusTwo) {
  EXPECT_EQ(RunGolf("--frobnicate"), 2);
  EXPECT_EQ(RunGolf("--frontend headless --keys /no/such/file"), 2);
  EXPECT_EQ(RunGolf("--frontend headless --dir /no/such/dir --keys /dev/null"), 2);
  EXPECT_EQ(RunGolf("--frontend teletype"), 2);
  EXPECT_EQ(RunGolf("--help"), 0);
}

// The program run from `directory` with `home` as HOME and no XDG_DATA_HOME; its standard error in
// `errors`.
int RunIn(const std::filesystem::path& program, const std::filesystem::path& directory,
          const std::filesystem::path& home, const std::string& arguments, std::string* errors = nullptr) {
  // Standard error goes to a file in `home`, is read, then removed, so that a later test of an
  // empty home sees only what the program made. Every path is single-quoted for the shell.
  const std::filesystem::path err = home / "stderr.txt";
  const std::string command = "cd '" + directory.string() + "' && env -u XDG_DATA_HOME HOME='" +
                              home.string() + "' '" + program.string() + "' " + arguments + " 2>'" +
                              err.string() + "'";
  const int status = std::system(command.c_str());
  if (errors) *errors = TempDir::ReadFile(err);
  std::filesystem::remove(err);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, WithoutCoursesAnywhereTheProgramSaysWhereItLookedBeforeTheTitle) {
  // A copy of the program with no hole files beside it, started in an empty directory.
  TempDir root;
  std::filesystem::create_directories(root.path() / "bin");
  std::filesystem::create_directories(root.path() / "work");
  std::filesystem::create_directories(root.path() / "home");
  const auto program = root.path() / "bin" / "wren-golf";
  std::filesystem::copy_file(WREN_GOLF_BINARY, program);
  const auto screen = root.path() / "screen.txt";
  std::string errors;
  // With no courses found, the run ends with status 1, and the message must name every place
  // searched. These are the working directory, share/games/wren-golf under the program's prefix,
  // bin/courses beside the program, and the --dir option. No screen dump may exist.
  EXPECT_EQ(RunIn(program, root.path() / "work", root.path() / "home",
                  "--frontend headless --keys /dev/null --dump-text '" + screen.string() + "'", &errors),
            1);
  for (const std::string& place :
       {(root.path() / "work").string(), (root.path() / "share/games/wren-golf").string(),
        (root.path() / "bin/courses").string(), std::string("--dir")}) {
    EXPECT_NE(errors.find(place), std::string::npos) << place << " is not named in:\n" << errors;
  }
  EXPECT_FALSE(std::filesystem::exists(screen)) << "the game started";

  // The same program with hole files in its working directory plays them there.
  test::WriteFixtureCourse(root.path() / "work");
  // The fixture course in the working directory is the only change, so status 0 and a dump prove
  // that the working directory is searched.
  EXPECT_EQ(RunIn(program, root.path() / "work", root.path() / "home",
                  "--frontend headless --keys /dev/null --dump-text '" + screen.string() + "'", &errors),
            0)
      << errors;
  EXPECT_TRUE(std::filesystem::exists(screen));
}

TEST(CommandLine, TheBuildTreeFindsTheShippedCoursesFromAnyDirectory) {
  // A whole round on the fixture course would need its own holes; here the shipped courses' first
  // hole is drawn after the set-up, which proves they were found, and nothing is written anywhere.
  TempDir root;
  std::filesystem::create_directories(root.path() / "work");
  std::filesystem::create_directories(root.path() / "home");
  const auto keys = root.path() / "setup.keys", screen = root.path() / "screen.txt";
  // One key leaves the title; then come no sound, the first course, one player named RED. The
  // script ends after the first hole is drawn.
  root.Write("setup.keys", "xN\n1\n1\nRED\n");
  std::string errors;
  ASSERT_EQ(RunIn(WREN_GOLF_BINARY, root.path() / "work", root.path() / "home",
                  "--frontend headless --keys '" + keys.string() + "' --dump-text '" + screen.string() + "'",
                  &errors),
            0)
      << errors;
  EXPECT_NE(TempDir::ReadFile(screen).find("REFERENCE #"), std::string::npos) << TempDir::ReadFile(screen);
  // No file or directory is made in the working directory or under HOME by a run that never
  // finishes a round.
  EXPECT_TRUE(std::filesystem::is_empty(root.path() / "work"));
  EXPECT_TRUE(std::filesystem::is_empty(root.path() / "home"));
}

// A run of the real program: its status and what it said on standard error.
struct ProgramRun {
  int status;
  std::string said;
};

// Runs `command` (a shell command line) with a time limit, so that a hang fails the test.
ProgramRun RunCommand(const TempDir& dir, const std::string& command) {
  const std::string errors = (dir.path() / "stderr.txt").string();
  // timeout ends a hung run, whose status then differs from the expected one, so the test fails
  // instead of the suite hanging. Standard output is thrown away; standard error is kept in the
  // test's own directory.
  const int status = std::system(("timeout 60 " + command + " 2>" + errors + " >/dev/null").c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempDir::ReadFile(errors)};
}

// A headless command line whose courses come from `dir`; further arguments are appended.
std::string Golf(const TempDir& dir, const std::string& arguments) {
  return std::string(WREN_GOLF_BINARY) + " --frontend headless --dir " + dir.path().string() + " " +
         arguments;
}

// --- What stands where a key script should be.

struct KeysCase {
  const char* label;
  std::function<std::string(const TempDir&)> plant;  // returns the --keys argument
  std::string said;                                  // part of the message
};

class HostileKeyScript : public ::testing::TestWithParam<KeysCase> {};

// Each planted thing must be refused before play, with status 2 and a message that starts with the
// path given to --keys. The runtime's text for an uncaught exception, which contains "terminate",
// must not appear.
TEST_P(HostileKeyScript, IsRefusedWithAMessageNamingItAndStatusTwo) {
  TempDir dir;
  const std::string keys = GetParam().plant(dir);
  const ProgramRun run = RunCommand(dir, Golf(dir, "--keys " + keys));
  EXPECT_EQ(run.status, 2) << run.said;
  EXPECT_NE(run.said.find("wren-golf: key script " + keys + GetParam().said), std::string::npos) << run.said;
  EXPECT_EQ(run.said.find("terminate"), std::string::npos) << run.said;
}

namespace fs = std::filesystem;

INSTANTIATE_TEST_SUITE_P(
    Planted, HostileKeyScript,
    ::testing::Values(KeysCase{"Directory", [](const TempDir& d) { return d.path().string(); },
                               ": is a directory, not a file"},
                      KeysCase{"NamedPipe",
                               [](const TempDir& d) {
                                 const fs::path fifo = d.path() / "keys";
                                 // A reader that opened the pipe would wait for a writer for ever,
                                 // so it has to be refused by its type.
                                 mkfifo(fifo.c_str(), 0644);
                                 return fifo.string();
                               },
                               ": is a named pipe, not a file"},
                      KeysCase{"EndlessDevice", [](const TempDir&) { return std::string("/dev/zero"); },
                               ": is a device, not a file"},
                      KeysCase{"ReadError", [](const TempDir&) { return std::string("/proc/self/mem"); },
                               ": cannot be read: Input/output error"},
                      KeysCase{"Oversized",
                               [](const TempDir& d) {
                                 const fs::path big = d.path() / "big.keys";
                                 std::ofstream(big).put('x');
                                 // The file is grown with zeros to one byte over kKeyScriptLimit,
                                 // the smallest size that must be refused.
                                 fs::resize_file(big, kKeyScriptLimit + 1);
                                 return big.string();
                               },
                               ": is too large"},
                      KeysCase{"Missing", [](const TempDir& d) { return (d.path() / "none").string(); },
                               ": file not found"}),
    [](const auto& info) { return std::string(info.param.label); });

// "--keys -" reads standard input. Unlike the planted named pipe, this pipe is accepted, and after
// its one key the instructions page is on the screen.
TEST(CommandLine, AKeyScriptOnStandardInputMayBeAPipe) {
  TempDir dir;
  const ProgramRun run = RunCommand(
      dir, "sh -c 'printf x | " + Golf(dir, "--keys - --dump-text " + (dir.path() / "t.txt").string()) + "'");
  EXPECT_EQ(run.status, 0) << run.said;
  EXPECT_NE(dir.Read("t.txt").find("INSTRUCTIONS"), std::string::npos);
}

// --- Output that cannot be written fails the run, and says so.

struct OutputCase {
  const char* label;
  std::string arguments;
  int status;
  std::string said;
};

class UnwritableOutput : public ::testing::TestWithParam<OutputCase> {};

// Each output that cannot be made, or that is cut short, is reported with its path and the
// system's reason. A recording that cannot be opened counts as a command-line failure (2);
// failures found while writing give status 1.
TEST_P(UnwritableOutput, IsReportedAndTheStatusIsNotZero) {
  TempDir dir;
  dir.Write("x.keys", "x");
  const ProgramRun run =
      RunCommand(dir, Golf(dir, "--keys " + (dir.path() / "x.keys").string() + " " + GetParam().arguments));
  EXPECT_EQ(run.status, GetParam().status) << run.said;
  EXPECT_NE(run.said.find(GetParam().said), std::string::npos) << run.said;
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnwritableOutput,
    ::testing::Values(
        OutputCase{"TextDump", "--dump-text /nonexistent/x", 1,
                   "wren-golf: /nonexistent/x: cannot be written: No such file or directory"},
        OutputCase{"PngDump", "--dump-png /nonexistent/x.png", 1,
                   "wren-golf: /nonexistent/x.png: cannot be written: No such file or directory"},
        OutputCase{"TextDumpOnAFullDisk", "--dump-text /dev/full", 1,
                   "wren-golf: /dev/full: cannot be written: No space left on device"},
        OutputCase{"RecordingThatCannotBeMade", "--record /nonexistent/x", 2,
                   "wren-golf: recording /nonexistent/x: cannot be written: No such file or directory"},
        OutputCase{"RecordingOnAFullDisk", "--record /dev/full", 1,
                   "wren-golf: recording /dev/full: cannot be written, so it is incomplete: No space left on "
                   "device"}),
    [](const auto& info) { return std::string(info.param.label); });

// --- The hall of fame's place, judged before the title.

// A command that runs `command` as someone who cannot write to a directory that root owns and
// others may only read: root itself is stopped by nothing, so it runs as the user nobody.
std::string AsSomeoneElse(const std::string& command) {
  // The command is wrapped only when the tests run as root; another user is already stopped by the
  // permissions.
  return geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " + command : command;
}

struct BoardPlaceCase {
  const char* label;
  // Puts something at the board's place in `dir`; `victim` is a private file elsewhere.
  std::function<void(const fs::path& dir, const fs::path& victim)> plant;
  std::string fault;  // what the message says after the board's path, "{dir}" standing for `dir`
  bool as_someone_else = false;
};

class BoardPlace : public ::testing::TestWithParam<BoardPlaceCase> {};

// A place where the board cannot be kept must stop the run with status 1 before the title. The
// message must begin with the board's path and the fault and must name --dir DIR. No screen dump
// may be written, the victim file must be unchanged, and no regular file in the directory may have
// taken its contents.
TEST_P(BoardPlace, IsJudgedBeforeTheTitleWithStatusOne) {
  const BoardPlaceCase& c = GetParam();
  TempDir dir, elsewhere;
  test::WriteFixtureCourse(dir.path());
  elsewhere.Write("victim", "private");
  c.plant(dir.path(), elsewhere.path() / "victim");
  dir.Write("game.keys", "xN\n1\n1\nBOB\n");
  // Others get read and search only, and a non-root owner also loses write. For root the owner's
  // bits stay, since the run is made as another user instead.
  if (c.as_someone_else) {
    // Only readable by others: the hole files can be read there, and nothing written.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    if (geteuid() != 0) fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
  }
  const std::string golf = Golf(dir, "--keys " + (dir.path() / "game.keys").string() + " --dump-text " +
                                         (elsewhere.path() / "t.txt").string());
  const ProgramRun run = RunCommand(dir, c.as_someone_else ? AsSomeoneElse(golf) : golf);
  // Owner write comes back before the checks, so the directory can be cleaned up afterwards.
  if (c.as_someone_else) fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(run.status, 1) << run.said;
  const std::string board = (dir.path() / "FAMEBRD.DAT").string();
  std::string fault = c.fault;
  // "{dir}" is the only placeholder, and it is replaced by this run's directory.
  if (const size_t at = fault.find("{dir}"); at != std::string::npos)
    fault.replace(at, 5, dir.path().string());
  // rfind from position 0 returns 0 only when the message stands at the very start of standard
  // error, with nothing printed before it.
  EXPECT_EQ(run.said.rfind("wren-golf: the hall of fame cannot be kept: " + board + ": " + fault + "\n", 0),
            0u)
      << run.said;
  EXPECT_NE(run.said.find("--dir DIR"), std::string::npos) << run.said;
  EXPECT_FALSE(fs::exists(elsewhere.path() / "t.txt")) << "the game started";
  EXPECT_EQ(elsewhere.Read("victim"), "private");
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    // Links are skipped, so the planted link is not followed into the victim.
    if (!entry.is_symlink() && entry.is_regular_file()) {
      EXPECT_EQ(TempDir::ReadFile(entry.path()).find("private"), std::string::npos) << entry.path();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, BoardPlace,
    ::testing::Values(BoardPlaceCase{"ReadOnlyDirectory", [](const fs::path&, const fs::path&) {},
                                     "cannot be written in {dir}: Permission denied", true},
                      BoardPlaceCase{"DirectoryNamedAsTheBoard",
                                     [](const fs::path& d, const fs::path&) {
                                       fs::create_directories(d / "FAMEBRD.DAT" / "x");
                                     },
                                     "is a directory, not a file"},
                      BoardPlaceCase{"LinkToAFileOutside",
                                     [](const fs::path& d, const fs::path& victim) {
                                       fs::create_symlink(victim, d / "FAMEBRD.DAT");
                                     },
                                     "is a symbolic link, not a file"},
                      BoardPlaceCase{"DanglingLink",
                                     [](const fs::path& d, const fs::path& victim) {
                                       // The link points at a name that does not exist, so writing
                                       // through it would create a file outside the directory.
                                       fs::create_symlink(victim.parent_path() / "made", d / "FAMEBRD.DAT");
                                     },
                                     "is a symbolic link, not a file"},
                      BoardPlaceCase{"NamedPipe",
                                     [](const fs::path& d, const fs::path&) {
                                       ASSERT_EQ(mkfifo((d / "FAMEBRD.DAT").c_str(), 0644), 0);
                                     },
                                     "is a named pipe, not a file"},
                      BoardPlaceCase{
                          "LinkAtTheLock",
                          [](const fs::path& d, const fs::path& victim) {
                            // The lock file beside the board is judged as strictly as the board
                            // itself.
                            fs::create_symlink(victim, d / "FAMEBRD.DAT.lock");
                          },
                          "cannot be locked: {dir}/FAMEBRD.DAT.lock is a symbolic link, not a file"}),
    [](const auto& info) { return std::string(info.param.label); });

// In the player's own data directory too, before it is made.
TEST(CommandLine, TheBoardInTheDataDirectoryIsJudgedBeforeTheTitle) {
  TempDir root;
  fs::create_directories(root.path() / "work");
  fs::create_directories(root.path() / "home/.local/share/wren-golf/FAMEBRD.DAT");
  std::string errors;
  // A directory standing where the board belongs under HOME/.local/share/wren-golf must be refused
  // with status 1, naming that path.
  EXPECT_EQ(RunIn(WREN_GOLF_BINARY, root.path() / "work", root.path() / "home",
                  "--frontend headless --keys /dev/null", &errors),
            1);
  EXPECT_NE(errors.find(": " + (root.path() / "home/.local/share/wren-golf/FAMEBRD.DAT").string() +
                        ": is a directory, not a file\n"),
            std::string::npos)
      << errors;
  fs::remove_all(root.path() / "home/.local");
  // Once the tree is gone, the run succeeds, and the check must not have created .local on its
  // way.
  EXPECT_EQ(RunIn(WREN_GOLF_BINARY, root.path() / "work", root.path() / "home",
                  "--frontend headless --keys /dev/null", &errors),
            0)
      << errors;
  EXPECT_FALSE(fs::exists(root.path() / "home/.local")) << "the check made the directory";
}

// A round saved through the program: the board keeps only its read and write bits.
TEST(CommandLine, ASavedBoardKeepsOnlyItsReadAndWriteBits) {
  std::string keys = "xN\n1\n1\nBOB\n";
  // One player, BOB, and the same fixture keys for each of the 18 holes, so the round ends and the
  // board is saved.
  for (int hole = 1; hole <= 18; ++hole) keys += test::FixtureHoleKeys(1);
  keys += "x";
  struct Case {
    mode_t old, saved;
  };
  // Set-user-ID, set-group-ID, sticky and execute bits are dropped, while read and write bits
  // stay. For example, 06755 gives 0644, 02775 gives 0664 and 01777 gives 0666.
  for (const Case c : {Case{04755, 0644}, Case{06755, 0644}, Case{02775, 0664}, Case{01777, 0666},
                       Case{0755, 0644}, Case{0600, 0600}}) {
    TempDir dir;
    test::WriteFixtureCourse(dir.path());
    dir.Write("game.keys", keys);
    // An existing board with one entry. After the round, BOB's -18 must be listed before ACE's -9.
    dir.Write("FAMEBRD.DAT", "ACE,-9 \r\n");
    const fs::path board = dir.path() / "FAMEBRD.DAT";
    ASSERT_EQ(chmod(board.c_str(), c.old), 0);
    const ProgramRun run = RunCommand(dir, Golf(dir, "--keys " + (dir.path() / "game.keys").string()));
    EXPECT_EQ(run.status, 0) << run.said;
    EXPECT_EQ(dir.Read("FAMEBRD.DAT").rfind("BOB,-18 \r\nACE,-9 \r\n", 0), 0u) << dir.Read("FAMEBRD.DAT");
    struct stat saved {};
    // lstat, so a board replaced by a link would show up as the link rather than its target.
    ASSERT_EQ(lstat(board.c_str(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, c.saved) << std::oct << c.old;
  }
}

// --- The editor's save needs only the hole's own directory.

struct TemporaryDirectoryCase {
  const char* label;
  std::function<std::string(const TempDir&)> tmpdir;  // the TMPDIR the editor runs with
};

class EditorWithTmpdir : public ::testing::TestWithParam<TemporaryDirectoryCase> {};

// Under each broken TMPDIR, the editor must still save the hole and play it. The saved file must
// start with its header, and the screen must show the hole's name, reference and par, and the cell
// under the cursor. Neither failure text may appear.
TEST_P(EditorWithTmpdir, SavesAndPlaysTheHole) {
  TempDir dir;
  const fs::path hole = dir.path() / "HOLE40.DAT", text = dir.path() / "t.txt";
  // A wall above the cup, saved; the hole played with one stroke and left; then the cursor moves.
  dir.Write("k", std::string("\0Hwsp5q\0H", 10));
  const ProgramRun run =
      RunCommand(dir, "env TMPDIR='" + GetParam().tmpdir(dir) + "' " + std::string(WREN_GOLF_BINARY) +
                          " --frontend headless --keys " + (dir.path() / "k").string() + " --edit " +
                          hole.string() + " --dump-text " + text.string());
  EXPECT_EQ(run.status, 0) << run.said;
  EXPECT_EQ(TempDir::ReadFile(hole).rfind("40,3,20,8,3,19,32\r\n", 0), 0u) << TempDir::ReadFile(hole);
  const std::string screen = TempDir::ReadFile(text);
  EXPECT_NE(screen.find("\nHOLE40.DAT\nREFERENCE # 40    PAR 3\nCELL 20 6: OPEN\n"), std::string::npos)
      << screen;
  EXPECT_EQ(screen.find("NOT SAVED"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("CANNOT PLAY"), std::string::npos) << screen;
}

INSTANTIATE_TEST_SUITE_P(
    Broken, EditorWithTmpdir,
    ::testing::Values(
        TemporaryDirectoryCase{"Missing", [](const TempDir& d) { return (d.path() / "none").string(); }},
        TemporaryDirectoryCase{"AFile",
                               [](const TempDir& d) {
                                 d.Write("plain", "x");
                                 return (d.path() / "plain").string();
                               }},
        // Nobody can make a file there, root included.
        TemporaryDirectoryCase{"Unwritable", [](const TempDir&) { return std::string("/proc"); }}),
    [](const auto& info) { return std::string(info.param.label); });

// A hole file that is a link is not edited, and what it points to stays as it was.
TEST(CommandLine, EditRefusesAHoleFileThatIsALink) {
  TempDir dir, elsewhere;
  elsewhere.Write("HOLE40.DAT", "40,3,20,8,3,19,32\r\n");
  fs::create_symlink(elsewhere.path() / "HOLE40.DAT", dir.path() / "HOLE40.DAT");
  dir.Write("k", std::string("\0Hws", 4));
  // The run must fail with status 1, naming the file. The link must still be a link, and its
  // target's bytes must be unchanged.
  const ProgramRun run =
      RunCommand(dir, std::string(WREN_GOLF_BINARY) + " --frontend headless --keys " +
                          (dir.path() / "k").string() + " --edit " + (dir.path() / "HOLE40.DAT").string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.said.find("wren-golf: HOLE40.DAT: is a symbolic link, not a file"), std::string::npos)
      << run.said;
  EXPECT_TRUE(fs::is_symlink(dir.path() / "HOLE40.DAT"));
  EXPECT_EQ(elsewhere.Read("HOLE40.DAT"), "40,3,20,8,3,19,32\r\n");
}

// A hole file's bad bytes reach standard error and the screen written out, never as they are.
TEST(CommandLine, ABadHoleFilesBytesAreShownVisibly) {
  TempDir dir;
  // The explicit length keeps the NUL inside the string in the file.
  dir.Write("HOLE1.DAT", std::string("5,3,30,8,5,6,34\r\n\x1b]0;pwned\x07\0H,1,39,1\r\n", 30));
  dir.Write("x.keys", "xN\n1\n1\nANN\n");
  const ProgramRun run = RunCommand(dir, Golf(dir, "--keys " + (dir.path() / "x.keys").string() +
                                                       " --dump-text " + (dir.path() / "t.txt").string()));
  EXPECT_EQ(run.status, 1);
  // The reader's message shows the bad bytes as escapes and names the file and line.
  const std::string message = "HOLE1.DAT line 2: \"\\x1b]0;pwned\\x07\\0H\" is not a record type";
  EXPECT_NE(run.said.find("wren-golf: " + message), std::string::npos) << run.said;
  // find_first_of gets a length-3 string so that the NUL is among the bytes searched: none of the
  // three may reach standard error raw.
  EXPECT_EQ(run.said.find_first_of(std::string("\x1b\x07\0", 3)), std::string::npos) << run.said;
  EXPECT_NE(dir.Read("t.txt").find(message), std::string::npos) << dir.Read("t.txt");
}

// Every program of the build answers --help with its usage, and status 0.
TEST(CommandLine, EveryProgramAnswersHelp) {
  TempDir dir;
  std::vector<std::string> programs = {WREN_GOLF_BINARY,    WREN_SOAK_BINARY,  WREN_COURSE_CHECK_BINARY,
                                       WREN_FONTGEN_BINARY, WREN_ICONS_BINARY, WREN_FIXTURE_COURSE_BINARY};
#ifdef WREN_TERMINAL_FRAMES_BINARY
  programs.push_back(WREN_TERMINAL_FRAMES_BINARY);
#endif
  for (const std::string& program : programs) {
    const std::string out = (dir.path() / "out.txt").string();
    // Each program must exit 0 within 20 seconds and begin its output, on either stream, with
    // "usage: ".
    const int status = std::system(("timeout 20 " + program + " --help >" + out + " 2>&1").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << program;
    EXPECT_EQ(TempDir::ReadFile(out).rfind("usage: ", 0), 0u) << program << ": " << TempDir::ReadFile(out);
  }
}

TEST(CommandLine, EditEditsAHoleFileAndTheHelpSaysSo) {
  TempDir dir;
  const auto keys = dir.path() / "k", text = dir.path() / "t.txt", hole = dir.path() / "HOLE40.DAT";
  std::ofstream(keys) << std::string("\0Hws", 4);
  // Editing a hole file that does not exist yet. The screen shows its name, reference 40, par 3
  // and the cell under the cursor, and the file written starts with its header.
  ASSERT_EQ(RunGolf("--frontend headless --keys " + keys.string() + " --edit " + hole.string() +
                    " --dump-text " + text.string()),
            0);
  const std::string screen = TempDir::ReadFile(text);
  EXPECT_NE(screen.find("\nHOLE40.DAT\nREFERENCE # 40    PAR 3\nCELL 20 7: WALL\nFEWEST STROKES"),
            std::string::npos)
      << screen;
  EXPECT_EQ(TempDir::ReadFile(hole).rfind("40,3,20,8,3,19,32\r\n", 0), 0u);
  // A file the game would refuse is not edited: the game's message, and the file as it was.
  std::ofstream(dir.path() / "BAD.DAT") << "1,2,3";
  // A file the game cannot read is refused with status 1 and left byte for byte as it was.
  EXPECT_EQ(
      RunGolf("--frontend headless --keys " + keys.string() + " --edit " + (dir.path() / "BAD.DAT").string()),
      1);
  EXPECT_EQ(TempDir::ReadFile(dir.path() / "BAD.DAT"), "1,2,3");
  const std::string help = dir.path() / "help.txt";
  ASSERT_EQ(std::system((std::string(WREN_GOLF_BINARY) + " --help > " + help).c_str()), 0);
  EXPECT_NE(TempDir::ReadFile(help).find("[--edit FILE]"), std::string::npos);
}

TEST(Options, ValuesAreCheckedWhereTheyAreRead) {
  struct Case {
    std::vector<std::string> arguments;
    bool accepted;
  };
  // Each value is judged as it is read. A clock must be two-digit hours, minutes and seconds
  // within a day. Pace must be a whole number of 0 or more, scale a whole number, volume a whole
  // number from 0 to 100, and palette exactly "clear" or "classic" in lower case. An option
  // missing its value is refused.
  const Case cases[] = {
      {{"--clock", "12:34:56"}, true},
      {{"--clock", "24:00:00"}, false},
      {{"--clock", "1:2:3"}, false},
      {{"--pace", "0"}, true},
      {{"--pace", "-5"}, false},
      {{"--pace", "fast"}, false},
      {{"--scale", "3"}, true},
      {{"--scale", "2.5"}, false},
      {{"--keys"}, false},
      {{"--volume", "0"}, true},
      {{"--volume", "100"}, true},
      {{"--volume", "101"}, false},
      {{"--volume", "-1"}, false},
      {{"--volume", "40.5"}, false},
      {{"--volume", "loud"}, false},
      {{"--edit", "H.DAT"}, true},
      {{"--edit"}, false},
      {{"--palette", "clear"}, true},
      {{"--palette", "classic"}, true},
      {{"--palette", "Clear"}, false},
      {{"--palette"}, false},
  };
  for (const Case& c : cases) {
    Options options;
    std::string error;
    EXPECT_EQ(ParseOptions(c.arguments, options, error), c.accepted) << c.arguments[0] << " " << error;
    if (!c.accepted) {
      // Every refusal must leave a message in `error`.
      EXPECT_FALSE(error.empty());
    }
  }
}

// The picture dumps keep the classic colours, so that no reference picture changes, unless the
// clear ones are asked for on the same command line.
TEST(CommandLine, ThePictureDumpIsInTheClassicColoursUnlessAskedForTheClear) {
  TempDir dir;
  test::WriteFixtureCourse(dir.path());
  dir.Write("course.keys", "xN\n1\n1\nAL\n");
  // All three dumps use the same course and keys, so a difference can only come from the palette.
  const auto dump = [&](const std::string& name, const std::string& palette) {
    const auto png = dir.path() / name;
    EXPECT_EQ(RunGolf("--frontend headless --dir " + dir.path().string() + " --keys " +
                      (dir.path() / "course.keys").string() + " --dump-png " + png.string() + " " + palette),
              0);
    return TempDir::ReadFile(png);
  };
  const std::string plain = dump("plain.png", ""), classic = dump("classic.png", "--palette classic"),
                    clear = dump("clear.png", "--palette clear");
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(plain, classic);
  EXPECT_NE(plain, clear);
}

TEST(Options, TheVolumeIsHalfUnlessGiven) {
  Options options;
  std::string error;
  // The volume is 50 before any option is read, and a given value replaces it.
  EXPECT_EQ(options.volume, 50);
  ASSERT_TRUE(ParseOptions({"--volume", "30"}, options, error));
  EXPECT_EQ(options.volume, 30);
}

// --hole plays a round of one hole file; --daily the hole of a day, and hands on the result and a
// link that replays the round.
TEST(CommandLine, HolePlaysOneHoleFileAndRefusesOneTheGameCannotRead) {
  TempDir dir;
  const auto keys = dir.path() / "k", text = dir.path() / "t.txt";
  // No title key is needed with a given hole. The keys answer no sound, one player, and the name
  // "ann".
  std::ofstream(keys) << "N\n1\nann\n";
  std::ofstream(dir.path() / "MINE.DAT") << "7,2,20,5,1,20,30\r\nH,1,39,1\r\n";
  ASSERT_EQ(RunGolf("--frontend headless --keys " + keys.string() + " --hole " +
                    (dir.path() / "MINE.DAT").string() + " --dump-text " + text.string()),
            0);
  EXPECT_NE(TempDir::ReadFile(text).find("REFERENCE # 7"), std::string::npos) << TempDir::ReadFile(text);
  std::ofstream(dir.path() / "BAD.DAT") << "7,2,20,5\r\n";
  const std::string err = (dir.path() / "err.txt").string();
  const std::string command = std::string(WREN_GOLF_BINARY) + " --frontend headless --keys " + keys.string() +
                              " --hole " + (dir.path() / "BAD.DAT").string() + " 2>" + err;
  const int status = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
  // A file cut inside its header fails with status 1 and the reader's message with its line
  // number.
  EXPECT_NE(TempDir::ReadFile(err).find("BAD.DAT line 1: the file ends inside the header"), std::string::npos)
      << TempDir::ReadFile(err);
  // A missing hole file is 1 too. An impossible date, and --daily followed by --hole, are refused
  // on the command line with 2.
  EXPECT_EQ(RunGolf("--hole " + (dir.path() / "NONE.DAT").string()), 1);
  EXPECT_EQ(RunGolf("--daily 2026-02-30"), 2);
  EXPECT_EQ(RunGolf("--daily --hole x"), 2);
}

// Keys that set up one player and play the day's hole with sure strokes to the cup, found by the
// game's own search from wherever the ball lies, as the round seeded by `clock` tees it.
std::string SureDailyKeys(const CalendarDate& date, const std::string& clock) {
  const std::string hole = MakeDailyHole(date).text;
  const HoleLayout layout = LayoutOfHole(ReadHoleBytes("HOLE1.DAT", hole));
  std::string keys = "N\n1\nann\n";
  // The script is built a stroke at a time. Each pass replays the whole script so far in a fresh
  // headless game with the same clock, so the ball lies where the real run will put it. The
  // search's shot from there is then appended.
  for (int stroke = 0; stroke < 20; ++stroke) {
    HeadlessFrontend frontend;
    MemoryFileStore files;
    files.Replace("HOLE1.DAT", "HOLE1.DAT", hole);
    Console console(frontend, files);
    console.SetWorkingDirectory("");
    console.SetClock(clock);
    console.SetKeyScript(ParseKeyScript(keys));
    Game g(console);
    // One given hole: PlayRound plays a single hole and RunSetUp skips the course question.
    g.GivenHoles = 1;
    // The replay stops where the keys run out.
    test::RunsOutOfKeys([&] {
      ShowInstructions(g);
      RunSetUp(g);
      PlayRound(g);
    });
    // A score in cell (1, 1) shows that these keys finished the hole.
    if (ScoreCell(g, 1, 1) != 0) return keys;
    const std::optional<Shot> shot =
        FirstSureStroke(layout, {Round(g.BallX), Round(g.BallY)}, {Round(g.TeeBallX), Round(g.TeeBallY)});
    // No sure shot from the ball's place, or 20 strokes without holing out, fails the test.
    if (!shot) break;
    keys += StrokeKeys(shot->direction, shot->strength);
  }
  ADD_FAILURE() << "no sure way into the cup of the hole of " << DateText(date);
  return keys;
}

TEST(CommandLine, DailyHandsOnTheResultAndALinkThatReplaysTheRound) {
  TempDir dir;
  const auto keys = dir.path() / "k", out = dir.path() / "out.txt", again = dir.path() / "again.txt";
  // Both the keys and the run use the clock 10:00:00, so the tee is the one the search played
  // from.
  std::ofstream(keys) << SureDailyKeys({2026, 12, 13}, "10:00:00");
  const std::string command = "env WREN_GOLF_PAGE=https://golf.test/play/ " + std::string(WREN_GOLF_BINARY) +
                              " --frontend headless --clock 10:00:00 --keys " + keys.string() +
                              " --daily 2026-12-13 --dump-text " + (dir.path() / "t.txt").string() + " >" +
                              out.string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string said = TempDir::ReadFile(out);
  const std::string par = std::to_string(MakeDailyHole({2026, 12, 13}).par);
  // Standard output must begin with the result line: the date, the day's par and ANN's score.
  EXPECT_EQ(said.rfind("Wren Memorial Miniature Golf, the hole of 2026-12-13 (par " + par + "): ANN ", 0), 0u)
      << said;
  // The line after it is a link built from WREN_GOLF_PAGE, with the date in its query and the
  // round's keys, percent-encoded, after '#'.
  const size_t link = said.find("\nhttps://golf.test/play/?daily=2026-12-13#");
  ASSERT_NE(link, std::string::npos) << said;
  // The link's keys, played again on the same day, end on the same score card.
  std::string replay = said.substr(said.find('#', link) + 1);
  // Trailing new lines are cut from the keys before they are decoded.
  replay.erase(replay.find_last_not_of('\n') + 1);
  std::ofstream(dir.path() / "replay.keys") << PercentDecode(replay);
  // The decoded keys are played again on the same day, without the clock option. The text dump
  // must match the first run's exactly.
  ASSERT_EQ(RunGolf("--frontend headless --keys " + (dir.path() / "replay.keys").string() +
                    " --daily 2026-12-13 --dump-text " + again.string()),
            0);
  EXPECT_NE(TempDir::ReadFile(again).find("ANN"), std::string::npos);
  EXPECT_EQ(TempDir::ReadFile(again), TempDir::ReadFile(dir.path() / "t.txt"));
}

}  // namespace
}  // namespace wren
