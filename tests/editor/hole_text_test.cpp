// The editor's hole files: what it writes must read back, through the game's own reader, to the very
// hole it was editing, whatever the walls; and the shipped courses are files as it writes them.
#include "editor/hole_text.h"

#include <gtest/gtest.h>

#include <random>

#include "editor/hole_files.h"
#include "platform/failure.h"
#include "support/harness.h"

namespace wren {
namespace {

using test::TempDir;

const std::filesystem::path kCourses = std::filesystem::path(WREN_SOURCE_DIR) / "courses";

EditedHole ReadBack(const TempDir& dir, const std::string& text) {
  dir.Write("HOLE1.DAT", text);
  return OpenHoleFile(test::Disk(), dir.path() / "HOLE1.DAT");
}

TEST(HoleText, HeaderThenRunsEachLineEndedByCrLfAndNothingAfter) {
  EditedHole hole;
  hole.reference = 5;
  hole.par = 3;
  hole.cup_x = 30;
  hole.cup_y = 8;
  hole.tee_width = 5;
  hole.tee_left = 6;
  hole.tee_row = 34;
  for (int i = 1; i <= 39; ++i) {
    for (const CourseCell cell : {CourseCell{i, 1}, CourseCell{i, 39}, CourseCell{1, i}, CourseCell{39, i}})
      SetWall(hole, cell, true);
  }
  for (int x = 1; x <= 28; ++x) SetWall(hole, {x, 20}, true);
  for (int k = 0; k < 5; ++k) SetWall(hole, {30 + k, 31 + k}, true);  // down to the right
  for (int k = 0; k < 3; ++k) SetWall(hole, {10 + k, 12 - k}, true);  // up to the right
  SetWall(hole, {0, 0}, true);                                        // the grid's corner, off the field
  SetWall(hole, {25, 25}, true);                                      // a lone cell
  EXPECT_EQ(HoleFileText(hole),
            "5,3,30,8,5,6,34\r\n"
            "H,0,0,0\r\n"
            "H,1,39,1\r\n"
            "H,1,28,20\r\n"
            "H,25,25,25\r\n"
            "H,1,39,39\r\n"
            "V,1,39,1\r\n"
            "V,1,39,39\r\n"
            "D,10,12,1,13,-1\r\n"
            "D,30,34,1,30,1\r\n");
  TempDir dir;
  EXPECT_EQ(ReadBack(dir, HoleFileText(hole)), hole);
}

TEST(HoleText, AHoleWithoutWallsIsItsHeaderLine) {
  EditedHole hole;
  EXPECT_TRUE(WallRecords(hole).empty());
  EXPECT_EQ(HoleFileText(hole), "1,3,20,8,3,19,32\r\n");
}

// Walls anywhere on the grid's 40 x 40 cells, from none to nearly all of them, and header values
// anywhere the game allows, read back exactly.
TEST(HoleText, RandomHolesReadBackExactly) {
  TempDir dir;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    std::mt19937 random(seed);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    EditedHole hole;
    const int density = between(0, 100);
    for (int y = 0; y < kGridSize; ++y) {
      for (int x = 0; x < kGridSize; ++x) SetWall(hole, {x, y}, between(1, 100) <= density);
    }
    hole.reference = between(-999, 999);
    hole.par = between(-9, 99);
    hole.cup_x = between(1, 39);
    hole.cup_y = between(1, 39);
    hole.tee_row = between(1, 39);
    hole.tee_width = between(-3, 6);
    hole.tee_left =
        between(hole.tee_width < 0 ? 1 - hole.tee_width : 1, hole.tee_width > 0 ? 40 - hole.tee_width : 39);
    const std::string text = HoleFileText(hole);
    ASSERT_EQ(ReadBack(dir, text), hole) << "seed " << seed << "\n" << text;
    ASSERT_EQ(text.find('\x1A'), std::string::npos);
    ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
  }
}

TEST(HoleFiles, ShippedHolesAreFilesAsTheEditorSavesThemAndReadBackUnchanged) {
  TempDir dir;
  for (int n = 1; n <= kHoleFiles; ++n) {
    const std::string name = "HOLE" + std::to_string(n) + ".DAT";
    const EditedHole hole = OpenHoleFile(test::Disk(), kCourses / name);
    EXPECT_EQ(HoleFileText(hole), TempDir::ReadFile(kCourses / name)) << name;
    SaveHoleFile(test::Disk(), dir.path() / name, hole);
    EXPECT_EQ(OpenHoleFile(test::Disk(), dir.path() / name), hole) << name;
  }
}

TEST(HoleFiles, ANewHoleIsAWalledGreenWithCupTeeAndParThree) {
  TempDir dir;
  const EditedHole hole = OpenHoleFile(test::Disk(), dir.path() / "HOLE37.DAT");
  EXPECT_EQ(hole.reference, 37);
  EXPECT_EQ(hole.par, 3);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "HOLE37.DAT"));
  int walls = 0;
  for (int y = 0; y < kGridSize; ++y) {
    for (int x = 0; x < kGridSize; ++x) walls += IsWall(hole, {x, y});
  }
  EXPECT_EQ(walls, 4 * 38);  // the ring round cells 1..39
  EXPECT_TRUE(IsWall(hole, {1, 1}) && IsWall(hole, {39, 39}) && !IsWall(hole, {2, 2}));
  EXPECT_FALSE(IsWall(hole, CupOf(hole)));
  for (const CourseCell& cell : TeeCellsOf(hole)) EXPECT_FALSE(IsWall(hole, cell));
  EXPECT_EQ(ReferenceFromName("COURSE.DAT"), 1);
  EXPECT_EQ(ReferenceFromName("my12hole3.txt"), 12);
  EXPECT_EQ(ReferenceFromName("HOLE123456.DAT"), 1);
}

TEST(HoleFiles, AFileTheGameRefusesIsNotOpenedAndAFailedSaveKeepsTheOldFile) {
  TempDir dir;
  dir.Write("HOLE1.DAT", "1,3,20,8,3,19,32\r\nX,1,2,3\r\n");
  try {
    OpenHoleFile(test::Disk(), dir.path() / "HOLE1.DAT");
    ADD_FAILURE() << "opened";
  } catch (const GameFailure& failure) {
    EXPECT_EQ(std::string(failure.what()),
              "HOLE1.DAT line 2: \"X\" is not a record type (\"H\", \"V\" or \"D\")");
  }
  // A directory where the file should go: nothing is written, the message names the file.
  std::filesystem::create_directory(dir.path() / "HOLE2.DAT");
  try {
    SaveHoleFile(test::Disk(), dir.path() / "HOLE2.DAT", NewHole(2));
    ADD_FAILURE() << "saved";
  } catch (const GameFailure& failure) {
    EXPECT_EQ(std::string(failure.what()).rfind("HOLE2.DAT: ", 0), 0u) << failure.what();
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "HOLE2.DAT"));
}

}  // namespace
}  // namespace wren
