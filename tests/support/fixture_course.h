// A small course of 36 good hole files for runs that play whole games from keys (the fuzzers, the
// soak run, the round benchmark), and a check that a score board file reads back as the game wrote it.
#pragma once

#include <filesystem>
#include <string>

namespace wren::test {

// The cup stands twelve rows straight above a one-cell tee, so a stroke of strength 1 at the
// putter's first place (below the ball, sending it up) drops into the cup: a round can be played
// from a short, predictable script. Each hole has its own walls around that lane.
std::string FixtureHole(int number);
void WriteFixtureCourse(const std::filesystem::path& directory);

// The keys of one hole as the fixture course plays it: each player holes in one with "1", then a
// key ends the score card.
std::string FixtureHoleKeys(int players);

// "" when the bytes are a score board file the game can read back entry for entry (lines of a
// name, a comma and a number, ending CR LF, then the end-of-text byte); otherwise what is wrong.
std::string ScoreBoardFault(const std::string& bytes);

}  // namespace wren::test
