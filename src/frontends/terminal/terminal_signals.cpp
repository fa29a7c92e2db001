#include "frontends/terminal/terminal_signals.h"

#include <poll.h>

#include <csignal>
#include <iterator>

namespace wren {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// A signal handler may only set a flag; the signals are the process's, so is this.
volatile std::sig_atomic_t g_stop_signal = 0;
struct sigaction g_previous[std::size(kStopSignals)] = {};
bool g_caught[std::size(kStopSignals)] = {};

extern "C" void NoteStopSignal(int signal) {
  g_stop_signal = signal;
}

volatile std::sig_atomic_t g_continued = 0;
struct sigaction g_previous_continue = {};
bool g_continue_caught = false;

extern "C" void NoteContinued(int) {
  g_continued = 1;
}

}  // namespace

void CatchStopSignals() {
  struct sigaction action = {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a pause or a read is cut short so that the signal is seen at once.
  for (size_t i = 0; i < std::size(kStopSignals); ++i) {
    g_caught[i] = false;
    if (sigaction(kStopSignals[i], nullptr, &g_previous[i]) != 0) continue;
    if (g_previous[i].sa_handler == SIG_IGN) continue;
    g_caught[i] = sigaction(kStopSignals[i], &action, nullptr) == 0;
  }
}

void ReleaseStopSignals() {
  for (size_t i = 0; i < std::size(kStopSignals); ++i) {
    if (g_caught[i]) sigaction(kStopSignals[i], &g_previous[i], nullptr);
    g_caught[i] = false;
  }
}

int StopSignal() {
  return g_stop_signal;
}

void CatchContinueSignal() {
  struct sigaction action = {};
  action.sa_handler = NoteContinued;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait for a key is cut short, so that the screen is drawn again at once.
  g_continued = 0;
  g_continue_caught = sigaction(SIGCONT, &action, &g_previous_continue) == 0;
}

void ReleaseContinueSignal() {
  if (g_continue_caught) sigaction(SIGCONT, &g_previous_continue, nullptr);
  g_continue_caught = false;
}

bool TakeContinued() {
  if (g_continued == 0) return false;
  g_continued = 0;
  return true;
}

bool TerminalInputEnded(int fd) {
  // A hung-up terminal polls as hung up (a read then gives 0), one whose other end is gone as an
  // error (a read gives EIO); neither ever has a key again.
  pollfd input{fd, POLLIN, 0};
  if (poll(&input, 1, 0) < 0) return false;
  return (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace wren
