#include "shell/main_sequence.h"

#include "shell/title_screen.h"

namespace wren {

void RunGame(Game& g) {
  StartUp(g);
}

}  // namespace wren
