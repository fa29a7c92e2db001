// The gamepads SDL knows, read for the pad player (frontends/pad/): its GameController API for the
// pads it has a mapping for (its own database, and SDL_GAMECONTROLLERCONFIG), the plain joystick
// API for the others, each opened when it is plugged in, before or during the game, and closed
// when it is pulled out. Buttons are read by their place, never by their label (a Nintendo pad's A
// is its east button), and no trigger is read at all.
#pragma once

#include <SDL.h>

#include <map>

#include "frontends/pad/pad_player.h"

namespace wren {

class SdlPads {
 public:
  // How often the pads are read while one is plugged in, and how often SDL looks for a new one
  // while none is. SDL would read them a thousand times a second while the game waits; read here
  // instead, waiting for a key without a pad costs one wake-up a second.
  static constexpr double kReadSeconds = 1.0 / 60;
  static constexpr double kLookSeconds = 1.0;

  // Starts SDL's pads (with the window's SDL). Without them the game plays on without pads.
  SdlPads();
  ~SdlPads();
  SdlPads(const SdlPads&) = delete;
  SdlPads& operator=(const SdlPads&) = delete;

  // Reads the pads: their changes come as SDL events.
  void Read();
  // When the pads are next to be read.
  double ReadInterval() const { return open_.empty() ? kLookSeconds : kReadSeconds; }

  // Hands a pad's event to `player` (`now` in seconds); false for events of other kinds.
  bool Handle(const SDL_Event& event, PadPlayer& player, double now);

  bool started() const { return started_; }

 private:
  struct Opened {
    SDL_GameController* controller = nullptr;  // or else
    SDL_Joystick* joystick = nullptr;
  };
  void Open(int device, PadPlayer& player, double now);
  void Close(SDL_JoystickID id, PadPlayer& player);
  bool IsController(SDL_JoystickID id) const;

  bool started_ = false;
  std::map<SDL_JoystickID, Opened> open_;
};

}  // namespace wren
