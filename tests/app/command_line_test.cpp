// The real program, run headless from its command line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/options.h"
#include "support/fixture_course.h"
#include "support/harness.h"

namespace wren {
namespace {

using test::TempDir;

int RunGolf(const std::string& arguments) {
  const std::string command = std::string(WREN_GOLF_BINARY) + " " + arguments + " 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, AnEmptyKeyScriptLeavesTheTitleScreenInTheDumps) {
  TempDir dir;
  const auto text = dir.path() / "t.txt", png = dir.path() / "t.png";
  ASSERT_EQ(RunGolf("--frontend headless --keys /dev/null --dir " + dir.path().string() + " --dump-text " +
                    text.string() + " --dump-png " + png.string()),
            0);
  std::ifstream in(text);
  const std::string screen((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(screen.find("\n                          W R E N   M E M O R I A L\n"), std::string::npos);
  EXPECT_NE(screen.find("PRESS ANY KEY TO BEGIN..."), std::string::npos);
  std::ifstream image(png, std::ios::binary);
  std::string header(8, '\0');
  image.read(header.data(), 8);
  EXPECT_EQ(header, "\x89PNG\r\n\x1A\n");
}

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
  root.Write("setup.keys", "xN\n1\n1\nRED\n");
  std::string errors;
  ASSERT_EQ(RunIn(WREN_GOLF_BINARY, root.path() / "work", root.path() / "home",
                  "--frontend headless --keys '" + keys.string() + "' --dump-text '" + screen.string() + "'",
                  &errors),
            0)
      << errors;
  EXPECT_NE(TempDir::ReadFile(screen).find("REFERENCE #"), std::string::npos) << TempDir::ReadFile(screen);
  EXPECT_TRUE(std::filesystem::is_empty(root.path() / "work"));
  EXPECT_TRUE(std::filesystem::is_empty(root.path() / "home"));
}

TEST(Options, ValuesAreCheckedWhereTheyAreRead) {
  struct Case {
    std::vector<std::string> arguments;
    bool accepted;
  };
  const Case cases[] = {
      {{"--clock", "12:34:56"}, true}, {{"--clock", "24:00:00"}, false}, {{"--clock", "1:2:3"}, false},
      {{"--pace", "0"}, true},         {{"--pace", "-5"}, false},        {{"--pace", "fast"}, false},
      {{"--scale", "3"}, true},        {{"--scale", "2.5"}, false},      {{"--keys"}, false},
  };
  for (const Case& c : cases) {
    Options options;
    std::string error;
    EXPECT_EQ(ParseOptions(c.arguments, options, error), c.accepted) << c.arguments[0] << " " << error;
    if (!c.accepted) {
      EXPECT_FALSE(error.empty());
    }
  }
}

}  // namespace
}  // namespace wren
