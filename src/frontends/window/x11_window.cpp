#include "frontends/window/x11_window.h"

#include <SDL_syswm.h>

#include <optional>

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

// Set when a request made while CatchingErrors is in force fails.
bool g_request_failed = false;

int NoteFailedRequest(Display*, XErrorEvent*) {
  g_request_failed = true;
  return 0;
}

// Xlib reports a failed request to its error handler, later; while this lives the errors of the
// requests made meanwhile are only noted, and Failed() sends them and waits for the answers first.
class CatchingErrors {
 public:
  explicit CatchingErrors(Display* display) : display_(display) {
    XSync(display_, False);
    g_request_failed = false;
    previous_ = XSetErrorHandler(NoteFailedRequest);
  }
  ~CatchingErrors() { XSetErrorHandler(previous_); }
  CatchingErrors(const CatchingErrors&) = delete;
  CatchingErrors& operator=(const CatchingErrors&) = delete;
  bool Failed() {
    XSync(display_, False);
    return g_request_failed;
  }

 private:
  Display* display_;
  int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

// The window that `window`'s property `check` names, when it names exactly one.
std::optional<Window> NamedWindow(Display* display, Window window, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format,
                                        &count, &left, &data);
  std::optional<Window> named;
  if (status == Success && type == XA_WINDOW && format == 32 && count == 1 && data) {
    named = *reinterpret_cast<Window*>(data);
  }
  if (data) XFree(data);
  return named;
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
  // A window manager that follows the desktop conventions names a window of its own on the root,
  // and that window names itself the same way. A manager that died leaves the root's property
  // behind, naming a window that is gone (or, much later, another client's that names nothing):
  // asking it for full screen would then go unanswered.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  const std::optional<Window> named = NamedWindow(display, DefaultRootWindow(display), check);
  if (!named) return false;
  CatchingErrors errors(display);
  const std::optional<Window> itself = NamedWindow(display, *named, check);
  return !errors.Failed() && itself == named;
}
#else
void IgnoreLateWakeUpErrors() {}
bool HasWindowManager(SDL_Window*) {
  return true;
}
#endif

}  // namespace wren
