#include "shell/main_sequence.h"

#include "shell/round.h"
#include "shell/set_up.h"
#include "shell/title_screen.h"

namespace wren {

void RunGame(Game& g) {
  // Holes given from outside (a file, a link) are played at once, without the title.
  if (g.GivenHoles == 0) StartUp(g);
  ShowInstructions(g);
  RunSetUp(g);
  for (;;) {
    PlayRound(g);
    switch (AskPlayAgain(g)) {
      case PlayAgainAnswer::End:
        g.console.ClearScreen();
        return;
      case PlayAgainAnswer::SameGame:
        g.console.SelectDisplay(DisplayKind::Course);
        break;
      case PlayAgainAnswer::NewGame:
        RunSetUp(g);
        break;
    }
  }
}

}  // namespace wren
