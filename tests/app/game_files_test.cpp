// Where the game looks for its hole files and keeps its hall of fame, as a table of layouts.
#include "app/game_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontends/headless/headless.h"
#include "host/disk_file_store.h"
#include "platform/console.h"
#include "support/harness.h"

namespace wren {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

struct Case {
  const char* what;
  std::vector<std::string> first_holes;  // directories (under the root) that hold HOLE1.DAT
  const char* dir;                       // --dir, under the root; nullptr: none
  const char* program;                   // the program's directory, under the root
  const char* xdg_data_home;             // "": not set; "/..." under the root; else as it stands
  const char* courses;                   // expected, under the root; nullptr: none found
  const char* score_board;               // expected, under the root
};

const Case kCases[] = {
    {"--dir wins over everything",
     {"work", "usr/share/games/wren-golf"},
     "mine",
     "usr/games",
     "",
     "mine",
     "mine/FAMEBRD.DAT"},
    {"--dir is taken as it stands, hole files or not",
     {},
     "mine",
     "usr/games",
     "",
     "mine",
     "mine/FAMEBRD.DAT"},
    {"a working directory of hole files holds both, as the original",
     {"work", "usr/share/games/wren-golf"},
     nullptr,
     "usr/games",
     "",
     "work",
     "work/FAMEBRD.DAT"},
    {"installed hole files, the hall of fame in the home's data directory",
     {"usr/share/games/wren-golf"},
     nullptr,
     "usr/games",
     "",
     "usr/share/games/wren-golf",
     "home/.local/share/wren-golf/FAMEBRD.DAT"},
    {"XDG_DATA_HOME chooses the data directory",
     {"usr/share/games/wren-golf"},
     nullptr,
     "usr/games",
     "/data",
     "usr/share/games/wren-golf",
     "data/wren-golf/FAMEBRD.DAT"},
    {"a relative XDG_DATA_HOME is ignored",
     {"usr/share/games/wren-golf"},
     nullptr,
     "usr/games",
     "data",
     "usr/share/games/wren-golf",
     "home/.local/share/wren-golf/FAMEBRD.DAT"},
    {"any prefix: /usr/local",
     {"usr/local/share/games/wren-golf"},
     nullptr,
     "usr/local/games",
     "",
     "usr/local/share/games/wren-golf",
     "home/.local/share/wren-golf/FAMEBRD.DAT"},
    {"a build tree: courses beside the program",
     {"build/courses"},
     nullptr,
     "build",
     "",
     "build/courses",
     "home/.local/share/wren-golf/FAMEBRD.DAT"},
    {"the installed layout before courses beside the program",
     {"x/share/games/wren-golf", "x/games/courses"},
     nullptr,
     "x/games",
     "",
     "x/share/games/wren-golf",
     "home/.local/share/wren-golf/FAMEBRD.DAT"},
    {"a working directory without HOLE1.DAT is not a course",
     {"elsewhere"},
     nullptr,
     "usr/games",
     "",
     nullptr,
     nullptr},
    {"nothing anywhere", {}, nullptr, "usr/games", "", nullptr, nullptr},
};

TEST(GamePlaces, AreLookedForInOrder) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TempDir root;
    // The same four directories exist in every layout, so --dir, the working directory and the
    // home always name real directories whether or not they hold hole files.
    for (const char* d : {"work", "home", "mine", "usr/games"}) fs::create_directories(root.path() / d);
    for (const auto& holes : c.first_holes) {
      fs::create_directories(root.path() / holes);
      // Only the first hole's file is written, since a directory counts as a course when it holds
      // HOLE1.DAT; its contents just have to be a hole's first line.
      root.Write(holes + "/HOLE1.DAT", "1,2,20,8,1,20,20\r\n");
    }
    // A second hole alone does not make a course.
    root.Write("work/HOLE2.DAT", "2,2,20,8,1,20,20\r\n");
    FilePlaceFacts facts;
    if (c.dir) facts.dir = root.path() / c.dir;
    facts.working_directory = root.path() / "work";
    facts.program_directory = root.path() / c.program;
    // A leading slash roots the value in the temporary tree, so "/data" becomes root/data; ""
    // stays empty and "data" stays relative, which the table expects to be ignored.
    facts.xdg_data_home = c.xdg_data_home[0] == '/' ? (root.path() / (c.xdg_data_home + 1)).string()
                                                    : std::string(c.xdg_data_home);
    facts.home = (root.path() / "home").string();
    const GamePlaces places = FindGamePlaces(facts);
    // ASSERT_EQ returns from the whole test, so a wrong answer here also skips the remaining
    // cases.
    ASSERT_EQ(places.found, c.courses != nullptr);
    if (!places.found) {
      // Every place searched is named, and --dir.
      const std::string message = NoCoursesMessage(places);
      // These are the working directory, the installed directory worked out from a program in
      // usr/games, and the courses directory beside that program.
      for (const fs::path& place : {root.path() / "work", root.path() / "usr/share/games/wren-golf",
                                    root.path() / "usr/games/courses"}) {
        EXPECT_NE(message.find(place.string()), std::string::npos) << message;
      }
      EXPECT_NE(message.find("--dir"), std::string::npos);
      // With nothing found there are no paths to compare, so the next layout begins.
      continue;
    }
    // weakly_canonical lets paths that are spelled differently but name the same place compare
    // equal, such as one reached through usr/games/.. instead of usr.
    EXPECT_EQ(fs::weakly_canonical(places.courses), fs::weakly_canonical(root.path() / c.courses));
    EXPECT_EQ(fs::weakly_canonical(places.score_board), fs::weakly_canonical(root.path() / c.score_board));
  }
}

// With neither XDG_DATA_HOME nor a home set, the installed courses are still found, but the hall
// of fame falls back to the working directory. That directory is never created, and the path is
// compared exactly, without canonical forms.
TEST(GamePlaces, WithoutAnyHomeTheHallOfFameStaysInTheWorkingDirectory) {
  TempDir root;
  fs::create_directories(root.path() / "share/games/wren-golf");
  root.Write("share/games/wren-golf/HOLE1.DAT", "1,2,20,8,1,20,20\r\n");
  FilePlaceFacts facts;
  facts.working_directory = root.path() / "work";
  // A program in root/games leads to the installed courses in root/share/games/wren-golf.
  facts.program_directory = root.path() / "games";
  const GamePlaces places = FindGamePlaces(facts);
  ASSERT_TRUE(places.found);
  EXPECT_EQ(places.score_board, root.path() / "work" / "FAMEBRD.DAT");
}

TEST(ConsoleFiles, TheScoreBoardLivesAtItsOwnPathWithItsDirectoryMadeOnFirstSave) {
  TempDir root;
  HeadlessFrontend frontend;
  DiskFileStore console_files;
  Console console(frontend, console_files);
  console.SetWorkingDirectory(root.path() / "courses");
  fs::create_directories(root.path() / "courses");
  const fs::path board = root.path() / "data" / "wren-golf" / "FAMEBRD.DAT";
  // From here on, the name FAMEBRD.DAT opens the placed path rather than a file in the working
  // directory.
  console.PlaceFile("FAMEBRD.DAT", board);

  // Appending to the placed file creates it, together with its missing data/wren-golf directories.
  console.Open("FAMEBRD.DAT", FileMode::Append);
  console.WriteText("RED,");
  console.WriteNumber(-2);
  console.EndLine();
  console.Close();
  // The number is written with a trailing space and the line ends in CR LF; the final 0x1A byte
  // appears only after Close.
  EXPECT_EQ(TempDir::ReadFile(board), "RED,-2 \r\n\x1a");
  struct stat info {};
  ASSERT_EQ(::stat(board.parent_path().c_str(), &info), 0);
  // The directory made for the hall of fame is open to its owner only.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // The working directory stays empty, so nothing was written to FAMEBRD.DAT there.
  EXPECT_TRUE(fs::is_empty(root.path() / "courses"));

  console.Open("FAMEBRD.DAT", FileMode::Input);
  EXPECT_EQ(console.ReadText(), "RED");
  console.Close();
  // Delete also goes by the placed name, so it removes the file under data/wren-golf.
  console.Delete("FAMEBRD.DAT");
  EXPECT_FALSE(fs::exists(board));
}

TEST(ConsoleFiles, ReadingAMissingScoreBoardMakesNoDirectoryAndNamesTheWholePath) {
  TempDir root;
  HeadlessFrontend frontend;
  DiskFileStore console_files;
  Console console(frontend, console_files);
  console.SetWorkingDirectory(root.path());
  const fs::path board = root.path() / "data" / "FAMEBRD.DAT";
  console.PlaceFile("FAMEBRD.DAT", board);
  // Opening a placed file for input that does not exist must throw GameFailure. The failure
  // message has to contain the full placed path, not just the name.
  try {
    console.Open("FAMEBRD.DAT", FileMode::Input);
    ADD_FAILURE() << "a missing file opened for input";
  } catch (const GameFailure& failure) {
    EXPECT_NE(std::string(failure.what()).find(board.string()), std::string::npos) << failure.what();
  }
  // Reading creates no directories; only a write to the placed file makes them.
  EXPECT_FALSE(fs::exists(root.path() / "data"));
}

}  // namespace
}  // namespace wren
