#include "app/play.h"

#include <iostream>

#include "platform/failure.h"
#include "shell/main_sequence.h"
#include "state/game.h"

namespace wren {

namespace {

void ShowFailure(Console& console, const std::string& message) {
  std::cerr << "wren-golf: " << message << "\n";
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

GameEnd PlayGame(Console& console) {
  Game game(console);
  return RunToEnd(console, [&game] { RunGame(game); });
}

}  // namespace wren
