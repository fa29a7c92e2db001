#include "shell/main_sequence.h"

#include "shell/set_up.h"
#include "shell/title_screen.h"

namespace wren {

void RunGame(Game& g) {
  StartUp(g);
  ShowInstructions(g);
  RunSetUp(g);
}

}  // namespace wren
