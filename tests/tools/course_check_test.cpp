// The course checker: it must fail, with a clear row, the holes a player could not finish within
// par, and pass the shipped courses.
#include "course_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "contact_sheet.h"
#include "platform/key_script.h"
#include "round_keys.h"
#include "shell/main_sequence.h"
#include "support/fixture_course.h"
#include "support/harness.h"

namespace wren {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(WREN_SOURCE_DIR) / "tests/fixtures/courses";
const std::filesystem::path kCourses = std::filesystem::path(WREN_SOURCE_DIR) / "courses";

struct VerdictCase {
  int hole;
  bool passed;
  const char* verdict;  // what the row must say
};

class CheckerVerdict : public testing::TestWithParam<VerdictCase> {};

TEST_P(CheckerVerdict, NamesWhatIsWrong) {
  const VerdictCase& c = GetParam();
  const HoleReport report = CheckHole(kFixtures, c.hole);
  EXPECT_EQ(report.passed, c.passed);
  EXPECT_NE(report.verdict.find(c.verdict), std::string::npos) << report.verdict;
  EXPECT_NE(ReportRow(report).find(c.verdict), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, CheckerVerdict,
    testing::Values(VerdictCase{1, false, "FAIL: no sure way into the cup from tee cell (18, 34)"},
                    VerdictCase{2, false, "FAIL: par 1 is below the 2 strokes the worst tee cell needs"},
                    VerdictCase{3, false, "FAIL: HOLE3.DAT line 3: \"X\" is not a record type"},
                    VerdictCase{4, true, "ok"}, VerdictCase{5, false, "FAIL: tee cell (19, 34) is on a wall"},
                    VerdictCase{6, false, "FAIL: HOLE6.DAT"}));

TEST(CheckerSearch, CountsOnlySureDropsAndEveryTeeCell) {
  // The cup lies straight above the middle tee cell; the outer cells must bank round the wall.
  const HoleReport report = CheckHole(kFixtures, 2);
  ASSERT_EQ(report.tees.size(), 3u);
  EXPECT_EQ(report.tees[0].fewest, 1);
  EXPECT_EQ(report.tees[2].fewest, 2);
  EXPECT_EQ(report.best, 1);
  EXPECT_EQ(report.worst, 2);
  EXPECT_EQ(ReportRow(report).rfind("| 2 | 902 | 1 | 3 | 1 | 2 | FAIL", 0), 0u) << ReportRow(report);
  // A cup met too fast pops out at random: those strokes are luck and never count as holes in one.
  const HoleReport open = CheckHole(kFixtures, 4);
  ASSERT_EQ(open.tees.size(), 1u);
  EXPECT_GT(open.tees[0].luck, 0);
  EXPECT_GT(open.tees[0].aces, 0);
  EXPECT_LE(open.tees[0].aces + open.tees[0].luck + open.tees[0].away, 160);
}

TEST(CheckerSearch, ThreadsGiveTheSameReportsInOrder) {
  const std::vector<int> numbers{5, 4, 3, 2, 1};
  const std::vector<HoleReport> one = CheckHoles(kFixtures, numbers, 1);
  const std::vector<HoleReport> two = CheckHoles(kFixtures, numbers, 2);
  ASSERT_EQ(two.size(), numbers.size());
  for (size_t i = 0; i < numbers.size(); ++i) {
    EXPECT_EQ(two[i].number, numbers[i]);
    EXPECT_EQ(ReportRow(two[i]), ReportRow(one[i]));
  }
}

// The header's numbers and the walls of a hole file, the walls whatever their order.
struct HoleText {
  std::vector<int> header;
  std::multiset<std::string> walls;
};

HoleText ReadHoleText(int number) {
  std::ifstream in(kCourses / ("HOLE" + std::to_string(number) + ".DAT"));
  HoleText hole;
  std::string line;
  std::getline(in, line);
  std::stringstream header(line);
  for (std::string item; std::getline(header, item, ',');) hole.header.push_back(std::stoi(item));
  while (std::getline(in, line)) hole.walls.insert(line);
  return hole;
}

// Whether they can be holed out within par is the checker's run on them (courses_playable).
TEST(ShippedCourses, SensibleParsAndNoTwoHolesAlike) {
  std::vector<HoleText> holes;
  int course_par[2] = {0, 0};
  for (int n = 1; n <= kHoleFiles; ++n) {
    holes.push_back(ReadHoleText(n));
    ASSERT_EQ(holes.back().header.size(), 7u) << "HOLE" << n;
    const int par = holes.back().header[1];
    EXPECT_GE(par, 2) << "HOLE" << n;
    EXPECT_LE(par, 5) << "HOLE" << n;
    course_par[(n - 1) / kRoundHoles] += par;
  }
  for (int par : course_par) {
    EXPECT_GE(par, 40);
    EXPECT_LE(par, 59);
  }
  for (size_t a = 0; a < holes.size(); ++a) {
    for (size_t b = a + 1; b < holes.size(); ++b)
      EXPECT_NE(holes[a].walls, holes[b].walls) << "holes " << a + 1 << " and " << b + 1;
  }
}

TEST(ContactSheet, DrawsEachCourseThatHasHoles) {
  test::TempDir out;
  const std::vector<HoleReport> reports = CheckHoles(kFixtures, {1, 2, 4}, 1);
  WriteContactSheets(kFixtures, out.path(), reports);
  const std::string png = out.Read("course1.png");
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_FALSE(std::filesystem::exists(out.path() / "course2.png"));
}

}  // namespace
}  // namespace wren

namespace wren {
namespace {

// The round script of each shipped course, played by the game itself: one player through the
// eighteen holes, every stroke counted on the score card, into the hall of fame, and the game ended
// by the player's own answer.
TEST(RoundKeys, PlayAWholeRoundOfEachShippedCourse) {
  for (int course : {1, 2}) {
    SCOPED_TRACE("course " + std::to_string(course));
    const std::string script = RoundKeys(kCourses, course, "07:30:00");
    EXPECT_FALSE(std::filesystem::exists(kCourses / "FAMEBRD.DAT"))
        << "making the script wrote beside the courses";
    const KeyScript parsed = ReadKeyScript(script);
    ASSERT_EQ(parsed.clock, "07:30:00");
    test::Harness h;
    h.console.SetWorkingDirectory(kCourses);
    h.console.PlaceFile("FAMEBRD.DAT", h.dir.path() / "FAMEBRD.DAT");
    h.console.SetClock(*parsed.clock);
    h.console.SetKeyScript(parsed.keys);
    EXPECT_NO_THROW(RunGame(h.game));  // no GameExit: the script ends the game by "N", not by running out
    const std::string board = h.dir.Read("FAMEBRD.DAT");
    EXPECT_EQ(board.rfind("PRO,", 0), 0u) << board;
    EXPECT_EQ(test::ScoreBoardFault(board), "");
    for (int hole = 1; hole <= kRoundHoles; ++hole)
      EXPECT_GT(ScoreCell(h.game, 1, hole), 0) << "hole " << hole;
  }
}

}  // namespace
}  // namespace wren
