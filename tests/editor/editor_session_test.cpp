// Whole editing sessions, headless, from key scripts (and, for the mouse, a frontend that points):
// what the status lines say, what the file holds after a save.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <utility>

#include "editor/edited_hole.h"
#include "editor/editor.h"
#include "editor/hole_edits.h"
#include "editor/hole_files.h"
#include "editor/hole_text.h"
#include "editor/verdict.h"
#include "host/disk_file_store.h"
#include "host/zlib_compression.h"
#include "sharing/hole_links.h"
#include "support/harness.h"
#include "support/mouse_and_keys.h"

namespace wren {
namespace {

using test::Harness;
using test::RunsOutOfKeys;

const std::string kUp("\0H", 2), kDown("\0P", 2), kLeft("\0K", 2), kRight("\0M", 2);
const std::filesystem::path kFixtures = std::filesystem::path(WREN_SOURCE_DIR) / "tests/fixtures/courses";

// Links to a page of no one's, their bytes compressed as the program compresses them.
const EditorLinks& Links() {
  static const EditorLinks links{"http://wren.test/page/", ZlibCompression()};
  return links;
}

std::string Times(int n, const std::string& keys) {
  std::string all;
  for (int i = 0; i < n; ++i) all += keys;
  return all;
}

// A session on HOLE1.DAT of the harness's directory (new unless the test puts a file there).
struct Session {
  explicit Session(const std::string& keys) : h(keys) {}
  // True when the session ended because the keys ran out, as a headless run ends.
  bool Run() {
    return RunsOutOfKeys([&] { RunEditor(h.console, file(), Links()); });
  }
  std::filesystem::path file() const { return h.dir.path() / "HOLE1.DAT"; }
  Harness h;
};

// The eight cells round the new hole's cup at (20, 8), walled from the cursor's start on the cup.
const std::string kWallTheCupIn = kLeft + kUp + "w" + kRight + "w" + kRight + "w" + kDown + "w" + kDown +
                                  "w" + kLeft + "w" + kLeft + "w" + kUp + "w";

TEST(EditorSession, ANewHoleShowsItsFileReferenceParCursorAndVerdict) {
  Session s("");
  ASSERT_TRUE(s.Run());
  // Never saved: leaving would lose it.
  EXPECT_EQ(s.h.Row(21), "HOLE1.DAT                      NOT SAVED");
  EXPECT_EQ(s.h.Row(22), "REFERENCE # 1    PAR 3");
  EXPECT_EQ(s.h.Row(23), "CELL 20 8: CUP");
  EXPECT_EQ(s.h.Row(24), "FEWEST STROKES 1");
  EXPECT_EQ(s.h.Row(25), "ARROWS W C T [ ] + - U R S P L Q");
  // The course: the walled green, the cup in its colour under the cursor's ball, the tee.
  const Screen& screen = s.h.console.screen();
  EXPECT_EQ(screen.Pixel(8 * 1 + 4, 4 * 1 + 2), 3);
  EXPECT_EQ(screen.Pixel(8 * 5 + 4, 4 * 5 + 2), 0);
  EXPECT_EQ(screen.Pixel(8 * 20, 4 * 8), 1);          // the cup's corner, outside the ball
  EXPECT_EQ(screen.Pixel(8 * 20 + 4, 4 * 8 + 2), 2);  // the ball laid over it with XOR
  EXPECT_EQ(screen.Pixel(8 * 19 + 4, 4 * 32 + 2), 2);
  EXPECT_FALSE(std::filesystem::exists(s.file()));
}

struct VerdictCase {
  const char* what;
  std::string keys;
  const char* verdict;
  const char* note;
};

class EditorVerdict : public testing::TestWithParam<VerdictCase> {};

TEST_P(EditorVerdict, IsTheVerdictOfTheHoleAsItIsAtTheEnd) {
  const VerdictCase& c = GetParam();
  Session s(c.keys);
  // A hole whose worst tee cell needs two strokes, with a par of 1.
  std::filesystem::copy_file(kFixtures / "HOLE2.DAT", s.file());
  ASSERT_TRUE(s.Run());
  EXPECT_EQ(s.h.Row(24), c.verdict);
  EXPECT_EQ(s.h.Row(25), c.note);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, EditorVerdict,
    testing::Values(VerdictCase{"par below the fewest", "", "PAR TOO LOW", "FEWEST STROKES 1 TO 2"},
                    VerdictCase{"par raised", "+", "FEWEST STROKES 1 TO 2",
                                "ARROWS W C T [ ] + - U R S P L Q"},
                    VerdictCase{"par raised and lowered", "+=--", "PAR TOO LOW", "FEWEST STROKES 1 TO 2"},
                    // The wall across row 20 taken away, the tee narrowed to one cell, the cup put
                    // straight above it.
                    VerdictCase{"open",
                                Times(12, kDown) + Times(20, kRight) + Times(29, "w" + kLeft) +
                                    Times(18, kRight) + Times(12, kUp) + "c[[",
                                "FEWEST STROKES 1", "ARROWS W C T [ ] + - U R S P L Q"},
                    VerdictCase{"cup on a wall", Times(7, kUp) + "c", "NOT PLAYABLE", "THE CUP IS ON A WALL"},
                    VerdictCase{"tee on a wall", Times(26, kDown) + Times(9, kRight) + "w", "NOT PLAYABLE",
                                "TEE CELL (19, 34) IS ON A WALL"},
                    VerdictCase{"walled-in cup",
                                kLeft + kUp + "w" + kRight + "w" + kRight + "w" + kDown + "w" + kDown + "w" +
                                    kLeft + "w" + kLeft + "w" + kUp + "w",
                                "NOT PLAYABLE", "NO SURE WAY IN FROM TEE CELL (19, 34)"}),
    [](const testing::TestParamInfo<VerdictCase>& info) {
      std::string name = info.param.what;
      for (char& ch : name) {
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(EditorSession, KeysEditWallsCupTeeAndParAndSaveWritesTheHoleFile) {
  // From the cup at (20, 8): a wall at (20, 6), the cup to (22, 6), the tee to (3, 30) and one
  // cell wider, the par up twice.
  Session s(kUp + kUp + "w" + kRight + kRight + "c" + Times(17, kLeft) + Times(24, kDown) + "t]++s");
  ASSERT_TRUE(s.Run());
  EditedHole expected = NewHole(1);
  ToggleWall(expected, {20, 6});
  PutCup(expected, {22, 6});
  PutTee(expected, {5, 30});
  WidenTee(expected);
  RaisePar(expected);
  RaisePar(expected);
  EXPECT_EQ(s.h.Row(23), "CELL 5 30: TEE");
  EXPECT_EQ(s.h.Row(22), "REFERENCE # 1    PAR 5");
  EXPECT_EQ(s.h.Row(21), "HOLE1.DAT");  // saved: no "NOT SAVED"
  EXPECT_EQ(s.h.Row(25), "SAVED");
  EXPECT_EQ(test::TempDir::ReadFile(s.file()), HoleFileText(expected));
  EXPECT_EQ(OpenHoleFile(test::Disk(), s.file()), expected);
}

TEST(EditorSession, TheCursorStopsAtTheGridsEdgeAndTheCupAndTeeKeepToTheField) {
  Session s(Times(45, kUp) + Times(45, kLeft) + "wct");
  ASSERT_TRUE(s.Run());
  EXPECT_EQ(s.h.Row(23), "CELL 0 0: WALL");
  EXPECT_EQ(s.h.Row(25), "THE TEE GOES ON THE FIELD, 1 TO 39");
  EXPECT_EQ(s.h.Row(21), "HOLE1.DAT                      NOT SAVED");
}

TEST(EditorSession, UndoAndRedoStepThroughEveryChange) {
  // Walls the cup in (eight changes) and raises the par, then undoes all nine and one more, and
  // redoes two.
  Session s(kWallTheCupIn + "+" + Times(10, "u") + "rr");
  ASSERT_TRUE(s.Run());
  EditedHole expected = NewHole(1);
  ToggleWall(expected, {19, 7});
  ToggleWall(expected, {20, 7});
  EXPECT_EQ(s.h.Row(22), "REFERENCE # 1    PAR 3");
  std::string verdict = JudgeHole(SearchHole(LayoutOf(expected), false), 3).text;
  verdict.erase(verdict.find_last_not_of(' ') + 1);
  EXPECT_EQ(s.h.Row(24), verdict);
  EXPECT_EQ(s.h.Row(21), "HOLE1.DAT                      NOT SAVED");

  Session back(kWallTheCupIn + "+" + Times(9, "u"));
  back.h.dir.Write("HOLE1.DAT", HoleFileText(NewHole(1)));
  ASSERT_TRUE(back.Run());
  EXPECT_EQ(back.h.Row(21), "HOLE1.DAT");  // as it was opened: nothing to save
  EXPECT_EQ(back.h.Row(24), "FEWEST STROKES 1");

  Session again(kWallTheCupIn + Times(8, "u") + Times(8, "r"));
  ASSERT_TRUE(again.Run());
  EXPECT_EQ(again.h.Row(24), "NOT PLAYABLE");
}

TEST(EditorSession, LeavingAsksFirstWhenChangesAreNotSaved) {
  Session unchanged("q");
  unchanged.h.dir.Write("HOLE1.DAT", HoleFileText(NewHole(1)));
  EXPECT_FALSE(unchanged.Run());  // left at once

  // A new file that was never saved would be lost as much as a change.
  Session never_saved("q");
  EXPECT_TRUE(never_saved.Run());
  EXPECT_EQ(never_saved.h.Row(25), "NOT SAVED. LEAVE ANYWAY? (Y/N)");

  // A wall above the cup.
  Session asked(kUp + "wq");
  EXPECT_TRUE(asked.Run());
  EXPECT_EQ(asked.h.Row(25), "NOT SAVED. LEAVE ANYWAY? (Y/N)");

  Session stays(kUp + "wqn");
  EXPECT_TRUE(stays.Run());
  EXPECT_EQ(stays.h.Row(25), "ARROWS W C T [ ] + - U R S P L Q");

  Session leaves(kUp + "wqy");
  EXPECT_FALSE(leaves.Run());
  EXPECT_FALSE(std::filesystem::exists(leaves.file()));

  Session saved(kUp + "wsq");
  EXPECT_FALSE(saved.Run());
  EXPECT_TRUE(std::filesystem::exists(saved.file()));
}

// The row that names where a save failed: the directory, its end kept when it is too long.
std::string NotSavedIn(const std::filesystem::path& directory) {
  const std::string place = directory.string(), said = "NOT SAVED IN ";
  const size_t room = 40 - said.size();
  return said + (place.size() <= room ? place : ".." + place.substr(place.size() - (room - 2)));
}

TEST(EditorSession, ASaveThatFailsSaysWhereAndWhyAndKeepsTheChanges) {
  Harness h("ws");
  // The file's directory does not exist: the hole is new, and cannot be saved there.
  const std::filesystem::path file = h.dir.path() / "gone" / "HOLE1.DAT";
  EXPECT_TRUE(RunsOutOfKeys([&] { RunEditor(h.console, file, Links()); }));
  EXPECT_EQ(h.Row(24), NotSavedIn(h.dir.path() / "gone"));
  EXPECT_EQ(h.Row(25), "NO SUCH FILE OR DIRECTORY");
  EXPECT_EQ(h.Row(21), "HOLE1.DAT                      NOT SAVED");
  EXPECT_FALSE(std::filesystem::exists(h.dir.path() / "gone"));

  // The next key brings the verdict back.
  Harness next(kUp + "ws" + kUp);
  EXPECT_TRUE(RunsOutOfKeys([&] { RunEditor(next.console, next.dir.path() / "gone" / "HOLE1.DAT", Links()); }));
  EXPECT_EQ(next.Row(24).rfind("FEWEST STROKES", 0), 0u) << next.Row(24);
  EXPECT_EQ(next.Row(25), "ARROWS W C T [ ] + - U R S P L Q");
}

// A hole file saved by the editor keeps only the read and write bits it had.
TEST(EditorSession, ASavedHoleKeepsOnlyItsReadAndWriteBits) {
  struct Case {
    mode_t old, saved;
  };
  for (const Case c : {Case{04755, 0644}, Case{06755, 0644}, Case{02775, 0664}, Case{01777, 0666},
                       Case{0755, 0644}, Case{0600, 0600}}) {
    Session s(kUp + "ws");
    s.h.dir.Write("HOLE1.DAT", HoleFileText(NewHole(1)));
    ASSERT_EQ(chmod(s.file().c_str(), c.old), 0);
    ASSERT_TRUE(s.Run());
    EXPECT_EQ(s.h.Row(25), "SAVED");
    struct stat saved {};
    ASSERT_EQ(lstat(s.file().c_str(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, c.saved) << std::oct << c.old;
    EXPECT_NE(OpenHoleFile(test::Disk(), s.file()), NewHole(1));
  }
}

// A hole file that is a link is not edited: the editor would save to the link's name, not to the
// file it points to. The player is told, and edits that file instead.
TEST(EditorSession, AHoleFileThatIsALinkIsNotEdited) {
  Harness h("ws");
  test::TempDir elsewhere;
  elsewhere.Write("HOLE5.DAT", HoleFileText(NewHole(5)));
  std::filesystem::create_symlink(elsewhere.path() / "HOLE5.DAT", h.dir.path() / "HOLE5.DAT");
  try {
    RunEditor(h.console, h.dir.path() / "HOLE5.DAT", Links());
    ADD_FAILURE() << "edited";
  } catch (const GameFailure& failure) {
    EXPECT_EQ(std::string(failure.what()), "HOLE5.DAT: is a symbolic link, not a file");
  }
  EXPECT_TRUE(std::filesystem::is_symlink(h.dir.path() / "HOLE5.DAT"));
  EXPECT_EQ(elsewhere.Read("HOLE5.DAT"), HoleFileText(NewHole(5)));
}

// Types `first`, then does `action` and types `then`; the run ends when both are used up.
class KeysWithAnActionBetween final : public Frontend {
 public:
  KeysWithAnActionBetween(std::string first, std::function<void()> action, std::string then)
      : first_(std::move(first)), action_(std::move(action)), then_(std::move(then)) {}
  void Present(const Screen&) override {}
  bool CollectKeys(std::deque<Key>& queue, bool) override {
    std::string keys = std::exchange(first_, "");
    if (keys.empty() && action_) {
      std::exchange(action_, nullptr)();
      keys = then_;
    }
    for (const Key& key : ParseKeyScript(keys)) queue.push_back(key);
    return !keys.empty();
  }
  void Sleep(double) override {}
  void Sound(const Note&) override {}

 private:
  std::string first_;
  std::function<void()> action_;
  std::string then_;
};

// A link planted at the file's name while it is edited is refused at the save, and left as it is.
TEST(EditorSession, ALinkPlantedWhileEditingIsNotSavedOver) {
  test::TempDir dir, elsewhere;
  elsewhere.Write("victim", "precious");
  const std::filesystem::path file = dir.path() / "HOLE1.DAT";
  KeysWithAnActionBetween frontend(
      kUp + "w", [&] { std::filesystem::create_symlink(elsewhere.path() / "victim", file); }, "s");
  DiskFileStore console_files;
  Console console(frontend, console_files);
  EXPECT_TRUE(RunsOutOfKeys([&] { RunEditor(console, file, Links()); }));
  const std::string screen = ScreenText(console.screen());
  EXPECT_NE(screen.find("\nNOT SAVED\nIS A SYMBOLIC LINK, NOT A FILE"), std::string::npos) << screen;
  EXPECT_TRUE(std::filesystem::is_symlink(file));
  EXPECT_EQ(elsewhere.Read("victim"), "precious");
}

TEST(EditorSession, AFileTheGameCannotReadIsNotEdited) {
  Harness h("ws");
  h.dir.Write("HOLE1.DAT", "1,3,20,8,3,19,32\r\nH,1,41,1\r\n");
  try {
    RunEditor(h.console, h.dir.path() / "HOLE1.DAT", Links());
    ADD_FAILURE() << "edited";
  } catch (const GameFailure& failure) {
    EXPECT_EQ(std::string(failure.what()), "HOLE1.DAT line 2: cell (41, 1) is outside the 40 x 40 course");
  }
  EXPECT_EQ(h.dir.Read("HOLE1.DAT"), "1,3,20,8,3,19,32\r\nH,1,41,1\r\n");
}

TEST(EditorSession, PlaysTheHoleAsItStandsAndComesBackOnQ) {
  // Plays the new hole: a stroke of strength 5 and "q", then walls a cell in the editor.
  Session s("p5q" + kUp + "w");
  s.h.console.SetClock("12:00:00");
  ASSERT_TRUE(s.Run());
  EXPECT_FALSE(s.h.sounds.empty());  // the stroke clicked off a wall or popped out of the cup
  EXPECT_EQ(s.h.Row(23), "CELL 20 7: WALL");
  EXPECT_EQ(s.h.console.working_directory(), s.h.dir.path());
}

// The mouse: the left button walls every cell it passes over, the right clears, and with Shift a
// drag makes a straight run. Each stroke of the mouse is one change to undo.
TEST(EditorSession, TheMouseWallsAndClearsCellsAndDrawsStraightRuns) {
  using Kind = PointerEvent::Kind;
  using Button = PointerEvent::Button;
  auto pixel_x = [](int cell) { return 8 * cell + 3; };
  auto pixel_y = [](int cell) { return 4 * cell + 1; };
  test::MouseAndKeys frontend;
  frontend.Point(Kind::Press, Button::Left, pixel_x(5), pixel_y(5));
  frontend.Point(Kind::Drag, Button::Left, pixel_x(9), pixel_y(5));
  frontend.Point(Kind::Release, Button::Left, pixel_x(9), pixel_y(5));
  frontend.Point(Kind::Press, Button::Right, pixel_x(7), pixel_y(5));
  frontend.Point(Kind::Release, Button::Right, pixel_x(7), pixel_y(5));
  frontend.Point(Kind::Press, Button::Left, pixel_x(10), pixel_y(10), true);
  frontend.Point(Kind::Drag, Button::Left, pixel_x(13), pixel_y(12), true);
  frontend.Point(Kind::Release, Button::Left, pixel_x(15), pixel_y(14), true);
  frontend.Point(Kind::Press, Button::Left, 100, 170);  // the status lines: no cell
  frontend.Type("s");
  frontend.Point(Kind::Press, Button::Left, pixel_x(30), pixel_y(30), true);
  frontend.Point(Kind::Drag, Button::Left, pixel_x(30), pixel_y(36), true);
  test::TempDir dir;
  DiskFileStore console_files;
  Console console(frontend, console_files);
  EXPECT_TRUE(RunsOutOfKeys([&] { RunEditor(console, dir.path() / "HOLE1.DAT", Links()); }));

  EditedHole expected = NewHole(1);
  PaintWalls(expected, {{5, 5}, {6, 5}, {8, 5}, {9, 5}}, true);
  for (int k = 0; k <= 5; ++k) SetWall(expected, {10 + k, 10 + k}, true);
  EXPECT_EQ(OpenHoleFile(test::Disk(), dir.path() / "HOLE1.DAT"), expected);
  // The run still being drawn shows on the screen, and only there.
  EXPECT_EQ(console.screen().Pixel(8 * 30 + 4, 4 * 33 + 2), 3);
  EXPECT_EQ(ScreenText(console.screen()).find("NOT SAVED"), std::string::npos);

  test::MouseAndKeys undo;
  undo.Point(Kind::Press, Button::Left, pixel_x(2), pixel_y(20), true);
  undo.Point(Kind::Release, Button::Left, pixel_x(38), pixel_y(21), true);
  undo.Type("s");
  undo.Point(Kind::Press, Button::Right, pixel_x(2), pixel_y(20));
  undo.Point(Kind::Drag, Button::Right, pixel_x(20), pixel_y(20));
  undo.Point(Kind::Release, Button::Right, pixel_x(20), pixel_y(20));
  undo.Type("u");
  // A key in the middle of a stroke ends it: "u" takes back what it walled, the rest does nothing.
  undo.Point(Kind::Press, Button::Left, pixel_x(5), pixel_y(25));
  undo.Point(Kind::Drag, Button::Left, pixel_x(8), pixel_y(25));
  undo.Type("u");
  undo.Point(Kind::Drag, Button::Left, pixel_x(12), pixel_y(25));
  undo.Point(Kind::Release, Button::Left, pixel_x(12), pixel_y(25));
  DiskFileStore again_files;
  Console again(undo, again_files);
  EXPECT_TRUE(RunsOutOfKeys([&] { RunEditor(again, dir.path() / "HOLE1.DAT", Links()); }));
  EXPECT_EQ(ScreenText(again.screen()).find("NOT SAVED"), std::string::npos);
  for (int x = 2; x <= 38; ++x) EXPECT_EQ(again.screen().Pixel(8 * x, 4 * 20), 3) << x;
  for (int x = 5; x <= 12; ++x) EXPECT_EQ(again.screen().Pixel(8 * x, 4 * 25), 0) << x;
}

// The cursor follows the mouse over the grid, so that "c" puts the cup where the mouse points and
// not where the last drag ended; off the grid the cursor stays.
TEST(EditorSession, TheCursorFollowsTheMouseAndTheKeysActThere) {
  using Kind = PointerEvent::Kind;
  test::MouseAndKeys frontend;
  frontend.Point(Kind::Press, PointerEvent::Button::Left, 8 * 5 + 3, 4 * 5 + 1);
  frontend.Point(Kind::Release, PointerEvent::Button::Left, 8 * 5 + 3, 4 * 5 + 1);
  frontend.Point(Kind::Move, PointerEvent::Button::Left, 8 * 12 + 3, 4 * 9 + 2);
  frontend.Point(Kind::Move, PointerEvent::Button::Left, 100, 180);  // over the status lines
  frontend.Type("c");
  test::TempDir dir;
  DiskFileStore files;
  Console console(frontend, files);
  EXPECT_TRUE(RunsOutOfKeys([&] { RunEditor(console, dir.path() / "HOLE1.DAT", Links()); }));
  const std::string screen = ScreenText(console.screen());
  EXPECT_NE(screen.find("CELL 12 9: CUP\n"), std::string::npos) << screen;
}

// "l": the hole as it stands in a link, printed when the editor ends where there is no clipboard;
// the link gives back exactly the file a save would write.
TEST(EditorSession, LMakesALinkOfTheHoleAsItStands) {
  Session s(kUp + "wl");
  ASSERT_TRUE(s.Run());
  EXPECT_EQ(s.h.Row(25), "LINK PRINTED WHEN YOU LEAVE");
  ASSERT_EQ(s.h.console.handed_over().size(), 1u);
  const std::string& link = s.h.console.handed_over()[0];
  ASSERT_TRUE(link.starts_with("http://wren.test/page/#hole=")) << link;
  const auto read = ReadFragment(link.substr(link.find('#') + 1), ZlibCompression());
  ASSERT_TRUE(std::holds_alternative<LinkedHoles>(read));
  EditedHole expected = NewHole(1);
  ToggleWall(expected, {20, 7});
  EXPECT_EQ(std::get<LinkedHoles>(read).holes, std::vector<std::string>{HoleFileText(expected)});
  EXPECT_FALSE(std::filesystem::exists(s.file()));  // a link saves nothing
}

// The status rows never touch: the bottom line of pixels of each row above the last stays clear, so
// that no tail of one row meets the row below (a comma above an S reads as a dollar).
TEST(EditorSession, TheStatusRowsKeepAClearLineBetweenThem) {
  for (const std::string& keys :
       std::vector<std::string>{"", kUp + "w", kWallTheCupIn, "-----", "q", "t[[[[[["}) {
    Session s(keys);
    ASSERT_TRUE(s.Run());
    const Screen& screen = s.h.console.screen();
    for (int row = 21; row <= 24; ++row) {
      for (int x = 0; x < 320; ++x) {
        ASSERT_EQ(screen.Pixel(x, 8 * row - 1), 0) << "row " << row << " touches the next at x " << x << "\n"
                                                   << s.h.Text();
      }
    }
  }
}

}  // namespace
}  // namespace wren
