// Watches a window of an X display while a command runs (a key sent with xdotool), to measure how
// soon the program shows what the key did. Prints, in milliseconds from just before the command
// started, when it ended and each time the window's picture had changed (the time the picture
// that shows the change was taken), then how often the picture was taken. With --bottom, only
// that share of the window's height is looked at, from its bottom edge; pictures are taken a
// millisecond apart, so that the watching leaves the machine to the program watched.
//
//   wren-window-changes [--bottom SHARE] WINDOW SECONDS COMMAND [ARGUMENT...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

std::string Picture(Display* display, Window window, int top, int width, int height) {
  XImage* image = XGetImage(display, window, 0, top, width, height, AllPlanes, ZPixmap);
  if (!image) return "";
  std::string bytes(image->data, static_cast<size_t>(image->bytes_per_line) * image->height);
  XDestroyImage(image);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kUsage =
      "usage: wren-window-changes [--bottom SHARE] WINDOW SECONDS COMMAND [ARGUMENT...]\n";
  if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
    std::printf("%s", kUsage);
    return 0;
  }
  double share = 1;
  if (argc > 2 && std::strcmp(argv[1], "--bottom") == 0) {
    share = std::atof(argv[2]);
    argv += 2;
    argc -= 2;
  }
  if (argc < 4 || share <= 0 || share > 1) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "wren-window-changes: cannot open the display\n");
    return 1;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const double seconds = std::atof(argv[2]);
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes)) {
    std::fprintf(stderr, "wren-window-changes: no window %s\n", argv[1]);
    return 1;
  }
  const int height = std::max(1, static_cast<int>(attributes.height * share));
  const int top = attributes.height - height;
  std::string last = Picture(display, window, top, attributes.width, height);
  const Clock::time_point start = Clock::now();
  const pid_t command = fork();
  if (command == 0) {
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  bool ended = false;
  long pictures = 0;
  for (Clock::time_point now = start; Milliseconds(start, now) < seconds * 1000; now = Clock::now()) {
    int status = 0;
    if (!ended && waitpid(command, &status, WNOHANG) == command) {
      ended = true;
      std::printf("command %.1f\n", Milliseconds(start, Clock::now()));
    }
    std::string picture = Picture(display, window, top, attributes.width, height);
    ++pictures;
    if (picture != last) {
      std::printf("change %.1f\n", Milliseconds(start, Clock::now()));
      last = std::move(picture);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!ended) waitpid(command, nullptr, 0);
  std::printf("pictures every %.2f ms\n", seconds * 1000 / static_cast<double>(pictures));
  XCloseDisplay(display);
  return 0;
}
