/*
 * Drives an SDL virtual joystick from lines added to a file the environment names. Follow reopens
 * the file at the offset already carried out, takes at most one complete line and passes it to
 * Carry, which attaches or detaches the pad or sets one of its buttons, axes or hats. Detach
 * undoes both the open and the attach, and the destructor calls it.
 */
#include "frontends/window/test_pad.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace wren {

std::unique_ptr<TestPad> TestPad::FromEnvironment() {
  const char* path = std::getenv(kVariable);
  // An empty variable counts as unset.
  if (!path || !*path) return nullptr;
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<TestPad>(new TestPad(path));
}

TestPad::~TestPad() {
  Detach();
}

void TestPad::Follow() {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;
  // read_ counts bytes, and the file is opened afresh on each call, so the test can add lines
  // between calls.
  in.seekg(static_cast<std::streamoff>(read_));
  std::string line;
  // Only a whole line: the test may be writing the next one now.
  if (std::getline(in, line) && !in.eof()) {
    // The 1 is the newline getline consumed.
    read_ += line.size() + 1;
    Carry(line);
  }
}

void TestPad::Detach() {
  if (joystick_) SDL_JoystickClose(joystick_);
  // The joystick is closed before the virtual device is detached.
  if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
  joystick_ = nullptr;
  device_ = -1;
}

void TestPad::Carry(const std::string& line) {
  std::istringstream words(line);
  std::string command, what;
  long value = 0;
  words >> command >> what;
  // The third word is optional; press, release, attach and detach never look at it.
  const bool has_value = static_cast<bool>(words >> value);
  // A blank line does nothing, but its bytes still count as read.
  if (command.empty()) return;
  if (command == "attach") {
    // Attaching again replaces the pad attached before.
    Detach();
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = what == "joystick" ? SDL_JOYSTICK_TYPE_UNKNOWN : SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MISC1;
    pad.nhats = 1;
    pad.name = "Wren test pad";
    device_ = SDL_JoystickAttachVirtualEx(&pad);
    joystick_ = device_ >= 0 ? SDL_JoystickOpen(device_) : nullptr;
    if (!joystick_) std::cerr << "wren-golf: the test pad cannot be attached: " << SDL_GetError() << "\n";
    return;
  }
  if (command == "detach") {
    Detach();
    return;
  }
  if (!joystick_) {
    std::cerr << "wren-golf: the test pad is not attached: " << line << "\n";
    return;
  }
  if (command == "press" || command == "release") {
    // The virtual controller's buttons are numbered as SDL numbers a controller's.
    const SDL_GameControllerButton named = SDL_GameControllerGetButtonFromString(what.c_str());
    // A word that is neither a button name nor a number gives atoi's 0.
    const int button = named != SDL_CONTROLLER_BUTTON_INVALID ? named : std::atoi(what.c_str());
    SDL_JoystickSetVirtualButton(joystick_, button, command == "press" ? SDL_PRESSED : SDL_RELEASED);
  } else if (command == "axis" && has_value) {
    SDL_JoystickSetVirtualAxis(joystick_, std::atoi(what.c_str()), static_cast<Sint16>(value));
  } else if (command == "hat" && has_value) {
    SDL_JoystickSetVirtualHat(joystick_, std::atoi(what.c_str()), static_cast<Uint8>(value));
  } else {
    std::cerr << "wren-golf: the test pad does not know: " << line << "\n";
  }
}

}  // namespace wren
