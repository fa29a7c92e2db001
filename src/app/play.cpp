#include "app/play.h"

#include <cstdio>

#include "platform/failure.h"
#include "sharing/daily_result.h"
#include "shell/main_sequence.h"
#include "shell/round.h"
#include "shell/set_up.h"
#include "state/game.h"

namespace wren {

namespace {

void ShowFailure(Console& console, const std::string& message) {
  // Standard C output, not iostreams: the page would carry all of the locale machinery for this one line.
  std::fputs("wren-golf: ", stderr);
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fputc('\n', stderr);
  try {
    console.SetKeyScript({});
    console.SelectDisplay(DisplayKind::Text);
    console.PrintText("The game has to end:");
    console.NewLine();
    console.PrintText(message);
    console.NewLine();
    console.NewLine();
    console.PrintText("Press any key.");
    console.WaitKey();
  } catch (const GameExit&) {
  } catch (const GameFailure&) {
  }
}

}  // namespace

GameEnd RunToEnd(Console& console, const std::function<void()>& body) {
  GameEnd end;
  try {
    body();
  } catch (const GameExit& exit) {
    end.status = exit.status;
  } catch (const GameFailure& failure) {
    ShowFailure(console, failure.what());
    end.status = 1;
    end.failure = failure.what();
  } catch (const std::exception& failure) {
    // Nothing the game expects; still a message, not a crash.
    ShowFailure(console, failure.what());
    end.status = 1;
    end.failure = failure.what();
  }
  return end;
}

namespace {

// The hole files of the round as the set-up left them.
std::vector<int> HolesOf(const Game& g) {
  std::vector<int> holes;
  if (g.HoleOrder[1] == 0) return holes;
  const int count = g.GivenHoles == 1 ? 1 : kRoundHoles;
  for (int i = 1; i <= count; ++i) holes.push_back(g.HoleOrder[static_cast<size_t>(i)]);
  return holes;
}

}  // namespace

GameEnd PlayGame(Console& console, int given_holes) {
  Game game(console);
  game.GivenHoles = static_cast<float>(given_holes);
  GameEnd end = RunToEnd(console, [&game] { RunGame(game); });
  end.holes = HolesOf(game);
  return end;
}

GameEnd PlayDailyHole(Console& console, const std::string& date_text, std::string& result) {
  Game game(console);
  game.GivenHoles = 1;
  const GameEnd end = RunToEnd(console, [&] {
    ShowInstructions(game);
    RunSetUp(game);
    PlayRound(game);
  });
  // Every player's strokes are in once the last ball drops, whether or not a key ended the card.
  bool holed_out = game.PlayerCount >= 1;
  for (int p = 1; p <= game.PlayerCount; ++p) holed_out = holed_out && ScoreCell(game, p, 1) != 0;
  if (holed_out) result = DailyResultLine(date_text, game);
  GameEnd ended = end;
  ended.holes = HolesOf(game);
  return ended;
}

}  // namespace wren
