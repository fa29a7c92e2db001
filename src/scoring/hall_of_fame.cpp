#include "scoring/hall_of_fame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/numbers.h"

namespace wren {

namespace {

constexpr char kEmptyName[] = " ";
constexpr float kEmptyScore = 99;
constexpr int kShownPlaces = 12;
constexpr int kSavedPlaces = 13;

int Players(const Game& g) {
  return std::clamp(Round(g.PlayerCount), 0, kMaxPlayers);
}

std::string& NameAt(Game& g, int place) {
  return g.BoardNames[static_cast<size_t>(place)];
}
float& ScoreAt(Game& g, int place) {
  return g.BoardScores[static_cast<size_t>(place)];
}

// Every update marks where the entries it may read end, so the reading below has a stop even when
// the board is not saved afterwards. Appending reads the board and writes it back whole, so it
// takes the lock as a save does: otherwise it could undo a save another game made meanwhile.
void AppendEndMarker(Game& g) {
  Console& c = g.console;
  const auto lock = c.LockFile(kScoreBoardFile);
  c.Open(kScoreBoardFile, FileMode::Append);
  c.WriteText(kEndOfScoreMarker);
  c.WriteText(",");
  c.WriteNumber(kEmptyScore);
  c.EndLine();
  c.Close();
}

}  // namespace

bool NameSurvivesScoreBoard(std::string_view name) {
  return !name.starts_with('"') && name != kEndOfScoreMarker;
}

// Reads the entries up to the first marker into places 1, 2, ... and returns the place after the
// last entry (the marker's place). A hand-edited file may hold more entries than the board can take
// with this round's players and the empty place behind them; only as many as fit are read. A file
// that ends early (no marker, or a name without its score) just ends the entries.
int ReadBoard(Game& g) {
  Console& c = g.console;
  const int last_entry_place = kBoardPlaces - 1 - Players(g);
  c.Open(kScoreBoardFile, FileMode::Input);
  int k = 1;
  while (k <= last_entry_place && !c.EndOfFile()) {
    std::string name = c.ReadText();
    if (c.EndOfFile()) break;
    // A hand-edited score beyond a game number's range is kept at its largest, which is saved and
    // read back as it is; as infinity it would be saved as "INF" and read back as 0.
    const float largest = std::numeric_limits<float>::max();
    const auto score = static_cast<float>(std::clamp(c.ReadNumber(), -double{largest}, double{largest}));
    NameAt(g, k) = std::move(name);
    ScoreAt(g, k) = score;
    if (NameAt(g, k) == kEndOfScoreMarker) break;
    ++k;
  }
  c.Close();
  return k;
}

namespace {

// Exactly k passes, exchanging equal scores too: the order of ties depends on the number of passes,
// and players who tie must land where they always have.
void RankBoard(Game& g, int k) {
  for (int pass = 1; pass <= k; ++pass) {
    for (int j = 1; j <= k - 1; ++j) {
      if (ScoreAt(g, j) >= ScoreAt(g, j + 1)) {
        std::swap(NameAt(g, j), NameAt(g, j + 1));
        std::swap(ScoreAt(g, j), ScoreAt(g, j + 1));
      }
    }
  }
}

// Enters this round's players from place k on, every one of them, and ranks the board.
void EnterPlayers(Game& g, int k) {
  for (int p = 1; p <= Players(g); ++p) {
    NameAt(g, k) = g.PlayerNames[static_cast<size_t>(p)];
    ScoreAt(g, k) = g.ScoreToPar[static_cast<size_t>(p)];
    ++k;
  }
  RankBoard(g, k);
  ZeroEmptyPlaces(g);
}

// A name longer than any a player can type comes from a damaged file: it is shown cut to the rest
// of its row, where in full it could fill the screen and push the hall of fame off it. The file
// keeps it as it is.
std::string ShownName(const Console& c, const std::string& name) {
  if (name.size() <= kLongestName) return name;
  const int room = c.screen().columns() - c.cursor_column() + 1;
  return name.substr(0, static_cast<size_t>(std::max(room, 0)));
}

void ShowBoard(Game& g) {
  Console& c = g.console;
  c.SelectDisplay(DisplayKind::Text);
  c.NewLine();
  c.NewLine();
  c.Tab(25);
  c.PrintText("Wren Memorial Hall of Fame");
  c.NewLine();
  c.NewLine();
  for (int r = 1; r <= kShownPlaces; ++r) {
    c.Tab(15);
    c.PrintNumber(r);
    c.PrintText(".  ");
    c.PrintText(ShownName(c, NameAt(g, r)));
    const float score = ScoreAt(g, r);
    c.Tab(55);
    if (score == 0) {
      c.PrintText("PAR");
    } else {
      c.PrintNumber(std::fabs(score));
      c.PrintText(score < 0 ? "UNDER PAR" : "OVER PAR");
    }
    c.NewLine();
  }
  c.NewLine();
  c.NewLine();
  c.NewLine();
  c.Tab(25);
  c.PrintText("PRESS ANY KEY TO CONTINUE");
  c.NewLine();
}

}  // namespace

namespace {

// The game's own names are written as they stand. A hand-edited file can give a name (between
// double quotes there) that would not read back from a plain line: one with a comma or a line end
// in it, which would split the entry and shift every entry after it, or one that starts with a
// blank. Such a name is saved between double quotes again; it can hold no quote of its own.
std::string SavedName(const std::string& name) {
  const bool plain =
      name.find_first_of(",\r\n") == std::string::npos && (name == kEmptyName || !name.starts_with(' '));
  return plain ? name : "\"" + name + "\"";
}

}  // namespace

// The file is only replaced when it is closed, and then as a whole, so a failure while saving
// leaves the old board in place.
void SaveBoard(Game& g) {
  Console& c = g.console;
  c.Open(kScoreBoardFile, FileMode::Output);
  for (int j = 1; j <= kSavedPlaces; ++j) {
    c.WriteText(SavedName(NameAt(g, j)));
    c.WriteText(",");
    c.WriteNumber(ScoreAt(g, j));
    c.EndLine();
  }
  c.Close();
}

// Another game on the same board may have saved since this one read it. Under the lock the board
// is read again and this round's players are entered into it as before, so that what the other
// game saved stays; with nobody else about, this saves exactly the board that was shown.
void SaveRound(Game& g) {
  Console& c = g.console;
  const auto lock = c.LockFile(kScoreBoardFile);
  ClearBoard(g);
  // A board deleted since it was shown is saved anew, as a first board is.
  EnterPlayers(g, c.FileExists(kScoreBoardFile) ? ReadBoard(g) : 1);
  SaveBoard(g);
}

void ClearBoard(Game& g) {
  for (int place = 1; place <= kBoardPlaces; ++place) {
    NameAt(g, place) = kEmptyName;
    ScoreAt(g, place) = kEmptyScore;
  }
}

void CheckQualifiers(Game& g) {
  g.AnyQualifies = 0;
  for (int p = 1; p <= Players(g); ++p) {
    if (g.ScoreToPar[static_cast<size_t>(p)] < ScoreAt(g, kShownPlaces)) g.AnyQualifies = 1;
  }
}

void ZeroEmptyPlaces(Game& g) {
  for (int place = 1; place <= kBoardPlaces; ++place) {
    if (NameAt(g, place) == kEmptyName) ScoreAt(g, place) = 0;
  }
}

void UpdateHallOfFame(Game& g) {
  Console& c = g.console;
  ClearBoard(g);
  AppendEndMarker(g);
  int k = ReadBoard(g);

  if (k >= kShownPlaces + 1) {
    CheckQualifiers(g);
    if (g.AnyQualifies == 0) {
      c.SelectDisplay(DisplayKind::Course);
      c.ClearScreen();
      return;
    }
  }

  EnterPlayers(g, k);
  ShowBoard(g);
  c.WaitKey();
  c.NewLine();
  c.Tab(25);
  c.PrintText("SAVING SCORE BOARD, PLEASE WAIT...");
  c.NewLine();
  SaveRound(g);

  ClearBoard(g);
  c.SelectDisplay(DisplayKind::Course);
  c.ClearScreen();
}

}  // namespace wren
