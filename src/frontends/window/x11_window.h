// What the window needs to know of the X server beneath SDL, where there is one; elsewhere (Wayland)
// these do nothing.
#pragma once

#include <SDL.h>

namespace wren {

// SDL wakes its own waiting thread by sending an event to its window over a second connection to
// the X server. When the window closes, such a wake-up can reach the server just after the
// window is gone; the server then reports a BadWindow error to that connection, and Xlib's default
// handler ends the program with status 1 as SDL shuts down. Those errors, and only those, are
// ignored. Called before SDL opens the display, so that SDL's own handler passes them on here.
void IgnoreLateWakeUpErrors();

// Whether a window manager looks after the window (asking for full screen needs one); true on
// display systems other than X, where the compositor always does.
bool HasWindowManager(SDL_Window* window);

}  // namespace wren
