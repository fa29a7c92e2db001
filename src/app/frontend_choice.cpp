/*
 * Picks the frontend that will present the console from options.frontend. A named frontend opens
 * only that frontend. An empty name tries a window first, then a terminal when both standard input
 * and output are terminals. Window and Terminal hide whether this build has each frontend, so
 * ChooseFrontend treats a missing frontend like one that failed to open, with a reason written
 * into the error text.
 */
#include "app/frontend_choice.h"

#include <unistd.h>

#include "frontends/headless/headless.h"
#ifdef WREN_HAVE_WINDOW
#include "frontends/window/window_frontend.h"
#endif
#ifdef WREN_HAVE_TERMINAL
#include "frontends/terminal/terminal_frontend.h"
#endif

namespace wren {

namespace {

std::unique_ptr<Frontend> Window(const Options& options, std::string& error) {
#ifdef WREN_HAVE_WINDOW
  // The window frontend gets scale, fullscreen, volume and palette; the terminal frontend below
  // gets only volume and palette.
  return OpenWindowFrontend({options.scale, options.fullscreen, options.volume, options.palette}, error);
#else
  error = "this build has no window frontend";
  return nullptr;
#endif
}

std::unique_ptr<Frontend> Terminal(const Options& options, std::string& error) {
#ifdef WREN_HAVE_TERMINAL
  return OpenTerminalFrontend(error, options.volume, options.palette);
#else
  error = "this build has no terminal frontend";
  return nullptr;
#endif
}

}  // namespace

std::unique_ptr<Frontend> ChooseFrontend(const Options& options, std::string& error) {
  // A named choice is final: if it fails, its error is returned as is, with no fallback to another
  // frontend.
  if (options.frontend == "headless") return std::make_unique<HeadlessFrontend>();
  if (options.frontend == "window") return Window(options, error);
  if (options.frontend == "terminal") return Terminal(options, error);
  // Each attempt writes its own reason, so both can be named in one message when neither opens.
  std::string window_error;
  if (auto window = Window(options, window_error)) return window;
  // A terminal frontend needs both ends to be terminals; with either one redirected, for example
  // keys piped from a file, only headless is left, which the message suggests.
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    std::string terminal_error;
    if (auto terminal = Terminal(options, terminal_error)) return terminal;
    error = "no display (" + window_error + ") and no terminal (" + terminal_error + ")";
    return nullptr;
  }
  error = "no display to open a window on (" + window_error +
          ") and no terminal to play in; try --frontend headless --keys FILE";
  return nullptr;
}

}  // namespace wren
