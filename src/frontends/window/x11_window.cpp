#include "frontends/window/x11_window.h"

#include <SDL_syswm.h>

#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace wren {

#ifdef SDL_VIDEO_DRIVER_X11
namespace {

int (*g_previous_handler)(Display*, XErrorEvent*) = nullptr;

int IgnoreLateWakeUp(Display* display, XErrorEvent* error) {
  if (error->request_code == X_SendEvent && error->error_code == BadWindow) return 0;
  return g_previous_handler ? g_previous_handler(display, error) : 0;
}

}  // namespace

void IgnoreLateWakeUpErrors() {
  if (!g_previous_handler) g_previous_handler = XSetErrorHandler(IgnoreLateWakeUp);
}

bool HasWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  // A window manager that follows the desktop conventions names a window of its own on the root.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                        &type, &format, &count, &left, &data);
  const bool found = status == Success && type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return found;
}
#else
void IgnoreLateWakeUpErrors() {}
bool HasWindowManager(SDL_Window*) {
  return true;
}
#endif

}  // namespace wren
