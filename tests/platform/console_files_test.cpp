// The frontend is told when a file the game writes is complete (the web page stores its files
// then): after a written file is closed or a file removed, and only then.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontends/headless/headless.h"
#include "host/disk_file_store.h"
#include "platform/console.h"
#include "platform/failure.h"
#include "shell/main_sequence.h"
#include "state/game.h"
#include "support/fixture_course.h"
#include "support/harness.h"

namespace wren {
namespace {

using test::TempDir;

// Headless, and notes what the directory holds each time the console says its files changed.
class FilesFrontend final : public Frontend {
 public:
  explicit FilesFrontend(std::function<std::string()> look) : look_(std::move(look)) {}
  void Present(const Screen& screen) override { inner_.Present(screen); }
  bool CollectKeys(std::deque<Key>& queue, bool wait) override { return inner_.CollectKeys(queue, wait); }
  void Sleep(double seconds) override { inner_.Sleep(seconds); }
  void Sound(const Note& note) override { inner_.Sound(note); }
  std::string TimeOfDay() override { return "12:00:00"; }
  void FilesChanged() override { seen.push_back(look_()); }

  std::vector<std::string> seen;

 private:
  HeadlessFrontend inner_;
  std::function<std::string()> look_;
};

struct WatchedDirectory {
  TempDir dir;
  FilesFrontend frontend{[this] { return TempDir::ReadFile(dir.path() / "F.DAT"); }};
  DiskFileStore console_files;
  Console console{frontend, console_files};
  WatchedDirectory() { console.SetWorkingDirectory(dir.path()); }
};

TEST(ConsoleFiles, TheFrontendHearsOfEachWrittenFileOnceItIsWhole) {
  WatchedDirectory s;
  Console& c = s.console;
  c.Open("F.DAT", FileMode::Output);
  c.WriteText("A");
  c.EndLine();
  EXPECT_TRUE(s.frontend.seen.empty()) << "told before the file was closed";
  c.Close();
  c.Close();  // closing a closed file changes nothing
  c.Open("F.DAT", FileMode::Append);
  c.WriteText("B");
  c.Close();
  c.Open("F.DAT", FileMode::Input);
  c.ReadText();
  c.Close();
  ASSERT_EQ(s.frontend.seen, (std::vector<std::string>{"A\r\n\x1A", "A\r\nB\x1A"}));
  c.Delete("F.DAT");
  ASSERT_EQ(s.frontend.seen.size(), 3u);
  EXPECT_EQ(s.frontend.seen.back(), "");
}

TEST(ConsoleFiles, OpeningAnotherFileClosesAWrittenOneAndTellsOfIt) {
  WatchedDirectory s;
  s.dir.Write("G.DAT", "1\r\n\x1A");
  s.console.Open("F.DAT", FileMode::Output);
  s.console.WriteText("A");
  s.console.Open("G.DAT", FileMode::Input);
  EXPECT_EQ(s.frontend.seen, (std::vector<std::string>{"A\x1A"}));
}

TEST(ConsoleFiles, AFileThatCannotBeWrittenTellsNothing) {
  WatchedDirectory s;
  s.console.SetWorkingDirectory(s.dir.path() / "missing");
  s.console.Open("F.DAT", FileMode::Output);
  s.console.WriteText("A");
  EXPECT_THROW(s.console.Close(), GameFailure);
  EXPECT_TRUE(s.frontend.seen.empty());
}

TEST(ConsoleFiles, ARoundToTheHallOfFameIsStoredWithTheBoardComplete) {
  TempDir dir;
  test::WriteFixtureCourse(dir.path());
  FilesFrontend frontend([&dir] { return TempDir::ReadFile(dir.path() / "FAMEBRD.DAT"); });
  DiskFileStore console_files;
  Console console(frontend, console_files);
  console.SetWorkingDirectory(dir.path());
  std::string keys = "xN\n1\n1\nRED\n";
  for (int hole = 1; hole <= 18; ++hole) keys += test::FixtureHoleKeys(1);
  keys += "x";  // the key that ends the board: it is saved then
  console.SetKeyScript(ParseKeyScript(keys));
  Game game(console);
  EXPECT_THROW(RunGame(game), GameExit);  // the script ends at the play-again question
  ASSERT_FALSE(frontend.seen.empty());
  // Each time the frontend hears of it, the board on disk is one the game can read back.
  for (const std::string& board : frontend.seen) EXPECT_EQ(test::ScoreBoardFault(board), "") << board;
  EXPECT_NE(frontend.seen.back().find("RED"), std::string::npos);
}

}  // namespace
}  // namespace wren
