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

TEST(Options, ValuesAreCheckedWhereTheyAreRead) {
  struct Case {
    std::vector<std::string> arguments;
    bool accepted;
  };
  const Case cases[] = {
      {{"--clock", "12:34:56"}, true}, {{"--clock", "24:00:00"}, false}, {{"--clock", "1:2:3"}, false},
      {{"--pace", "0"}, true},         {{"--pace", "-5"}, false},        {{"--pace", "fast"}, false},
      {{"--scale", "3"}, true},        {{"--scale", "2.5"}, false},      {{"--keys"}, false},
      {{"--volume", "0"}, true},       {{"--volume", "100"}, true},      {{"--volume", "101"}, false},
      {{"--volume", "-1"}, false},     {{"--volume", "40.5"}, false},    {{"--volume", "loud"}, false},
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

TEST(Options, TheVolumeIsHalfUnlessGiven) {
  Options options;
  std::string error;
  EXPECT_EQ(options.volume, 50);
  ASSERT_TRUE(ParseOptions({"--volume", "30"}, options, error));
  EXPECT_EQ(options.volume, 30);
}

}  // namespace
}  // namespace wren
