// The web frontend: the console on a page's canvas, with its keyboard and Web Audio, the game's
// blocking loop made to yield to the browser by emscripten's ASYNCIFY at every wait.
#pragma once

#include <memory>

#include "platform/frontend.h"
#include "platform/render.h"

namespace wren {

struct WebSettings {
  // Until the game first reads a key of the player's own (a replay's keys come first), pauses and
  // sounds take no time: the page jumps to where the replay ends.
  bool fast_replay = false;
  // The course's colours, as the page's setting has them.
  Palette palette = kClassicPalette;
};

std::unique_ptr<Frontend> OpenWebFrontend(const WebSettings& settings);

}  // namespace wren
