// A round of one given hole (a hole file, a link, the hole of the day): no title, the set-up without
// the course question, the hole for every player, its score card, no hall of fame, then the
// play-again questions.
#include <gtest/gtest.h>

#include <string>

#include "shell/main_sequence.h"
#include "support/fixture_course.h"
#include "support/harness.h"

namespace wren {
namespace {

using test::Harness;
using test::RunsOutOfKeys;

TEST(OneHoleRound, ThreePlayersPlayTheHoleAndTheRoundEndsOnItsScoreCard) {
  // Sound, three players and their names; then each holes in one with "1".
  Harness h("N\n3\nann\nbob\ncid\n111");
  h.dir.Write("HOLE1.DAT", test::FixtureHole(7));
  h.game.GivenHoles = 1;
  EXPECT_TRUE(RunsOutOfKeys([&] { RunGame(h.game); }));
  const std::string card = h.Text();
  EXPECT_NE(card.find("ANN"), std::string::npos) << card;
  EXPECT_NE(card.find("CID"), std::string::npos) << card;
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(ScoreCell(h.game, p, 1), 1) << p;
  EXPECT_EQ(h.game.HoleNumber, 1);
  // The course was never chosen: the set-up asked no course question.
  EXPECT_EQ(h.Text().find("course"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(h.dir.path() / "FAMEBRD.DAT"));
}

TEST(OneHoleRound, AfterTheCardComeThePlayAgainQuestionsAndNoHallOfFame) {
  // The card's key, then "play again", "same game": the same hole once more from its tee.
  Harness h("N\n1\nann\n1kY\nY\n");
  h.dir.Write("HOLE1.DAT", test::FixtureHole(3));
  h.game.GivenHoles = 1;
  EXPECT_TRUE(RunsOutOfKeys([&] { RunGame(h.game); }));
  EXPECT_NE(h.Text().find("ANN'S TURN"), std::string::npos) << h.Text();
  EXPECT_EQ(ScoreCell(h.game, 1, 1), 0);  // a new round of the hole
  EXPECT_FALSE(std::filesystem::exists(h.dir.path() / "FAMEBRD.DAT"));
}

}  // namespace
}  // namespace wren
