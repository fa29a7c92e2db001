// The real program, run headless from its command line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/options.h"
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

TEST(CommandLine, EditEditsAHoleFileAndTheHelpSaysSo) {
  TempDir dir;
  const auto keys = dir.path() / "k", text = dir.path() / "t.txt", hole = dir.path() / "HOLE40.DAT";
  std::ofstream(keys) << std::string("\0Hws", 4);
  ASSERT_EQ(RunGolf("--frontend headless --keys " + keys.string() + " --edit " + hole.string() +
                    " --dump-text " + text.string()),
            0);
  const std::string screen = TempDir::ReadFile(text);
  EXPECT_NE(screen.find("\nHOLE40.DAT\nREFERENCE # 40    PAR 3\nCELL (20, 7) WALL\nFEWEST STROKES"),
            std::string::npos)
      << screen;
  EXPECT_EQ(TempDir::ReadFile(hole).rfind("40,3,20,8,3,19,32\r\n", 0), 0u);
  // A file the game would refuse is not edited: the game's message, and the file as it was.
  std::ofstream(dir.path() / "BAD.DAT") << "1,2,3";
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
      {{"--edit", "H.DAT"}, true},
      {{"--edit"}, false},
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
