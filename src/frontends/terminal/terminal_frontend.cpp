#include "frontends/terminal/terminal_frontend.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontends/terminal/line_flow.h"
#include "frontends/terminal/terminal_keys.h"
#include "frontends/terminal/terminal_picture.h"
#include "frontends/terminal/terminal_signals.h"
#include "frontends/terminal/terminal_writer.h"
#include "frontends/terminal/too_small.h"
#include "host/standard_error_aside.h"
#include "platform/failure.h"
#include "platform/picture_changes.h"
#ifdef WREN_HAVE_SPEAKER
#include "frontends/speaker/sdl_speaker.h"
#endif

namespace wren {

namespace {

using Clock = std::chrono::steady_clock;

// Every display needs this much room: the title and text displays are 80 x 25 characters.
constexpr int kNeededColumns = 80, kNeededRows = 25;
// The terminal is drawn at most this often, and always before the game waits: the title's ball
// moves a pixel a frame, and a braille dot is two pixels high, so every other frame is all a
// player could see.
constexpr auto kFrameInterval = std::chrono::milliseconds(33);
// A pause after a changed picture lasts at least a frame of the console's 60 Hz, as in the window:
// the original's pauses were always long enough to be seen.
constexpr auto kShownFor = std::chrono::microseconds(16667);
// A pause at least this long shows the latest picture first.
constexpr double kShowBeforePause = 0.004;
// How often a blocking read looks up to see whether the player pressed Ctrl-C.
constexpr int kReadSliceMilliseconds = 100;

// Anything written to standard error on the game's terminal would scribble over the picture; it
// is kept aside while the game has the terminal and said again once the terminal is restored.
std::unique_ptr<StandardErrorAside> g_stderr_aside;

void ReleaseStderr() {
  if (g_stderr_aside) g_stderr_aside->Release();
}

// An exception nobody catches ends the program without unwinding; the terminal is restored first
// so that the player's shell is usable again.
std::terminate_handler g_previous_terminate = nullptr;

// Curses asks the terminal for presses and releases only; the editor's cursor follows the mouse
// when the terminal reports every move (any-event tracking), which curses knows nothing of and so
// never turns off itself.
constexpr const char* kReportEveryMove = "\033[?1003h";
constexpr const char* kReportNoMoves = "\033[?1003l";
bool g_reporting_moves = false;

void WriteAll(const std::string& bytes);

void StopReportingMoves() {
  if (g_reporting_moves) WriteAll(kReportNoMoves);
  g_reporting_moves = false;
}

// Curses gives the terminal back to the shell on Ctrl-Z by itself, from its own handler; the
// reporting of every move it does not know is turned off first, by a handler in front of it, so
// that the shell is not sent a report at every move of the mouse while the game is stopped.
struct sigaction g_curses_suspend {};

void TurnOffMovesAndSuspend(int signal) {
  if (g_reporting_moves) {
    const ssize_t written = write(STDOUT_FILENO, kReportNoMoves, std::strlen(kReportNoMoves));
    static_cast<void>(written);
  }
  if (g_curses_suspend.sa_flags & SA_SIGINFO) {
    g_curses_suspend.sa_sigaction(signal, nullptr, nullptr);
  } else if (g_curses_suspend.sa_handler != SIG_DFL && g_curses_suspend.sa_handler != SIG_IGN) {
    g_curses_suspend.sa_handler(signal);
  } else if (g_curses_suspend.sa_handler == SIG_DFL) {
    std::raise(SIGSTOP);  // what the default would do, and this handler stays for the next time
  }
}

void PutSuspendHandlerInFront() {
  struct sigaction ours {};
  ours.sa_handler = TurnOffMovesAndSuspend;
  sigemptyset(&ours.sa_mask);
  ours.sa_flags = SA_RESTART;
  if (sigaction(SIGTSTP, nullptr, &g_curses_suspend) == 0 && g_curses_suspend.sa_handler != SIG_IGN) {
    sigaction(SIGTSTP, &ours, nullptr);
  }
}

[[noreturn]] void RestoreTerminalAndTerminate() {
  StopReportingMoves();
  endwin();
  ReleaseStderr();
  if (g_previous_terminate) g_previous_terminate();
  std::abort();
}

bool UsesUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Whether a serial line is still sending the last frame; a pseudo-terminal (ssh, a terminal
// window) always says no, and is asked about its frames instead (LineFlow).
bool OutputBacklog() {
  int waiting = 0;
  return ioctl(STDOUT_FILENO, TIOCOUTQ, &waiting) == 0 && waiting > 0;
}

// What the pointer's screens hear of the mouse.
constexpr mmask_t kMouseEvents = BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON3_PRESSED | BUTTON3_RELEASED |
                                 BUTTON_SHIFT | REPORT_MOUSE_POSITION;

// The terminal's answer to a status request, as curses reads it: a key code of its own, far above
// those curses gives.
constexpr int kStatusAnswerCode = KEY_MAX + 1000;

void WriteAll(const std::string& bytes) {
  for (size_t written = 0; written < bytes.size();) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + written, bytes.size() - written);
    if (n > 0) {
      written += static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
      return;  // the terminal is gone; reading it says so
    }
  }
}

// A capability of the terminal from its terminfo entry, or "" when it has none.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  return value && value != reinterpret_cast<const char*>(-1) ? value : "";
}

// The same, with its parameters filled in.
std::string Capability(const char* name, int first, int second = 0) {
  const std::string format = Capability(name);
  if (format.empty()) return "";
  const char* value = tiparm(format.c_str(), first, second);
  return value ? value : "";
}

TerminalCodes CodesOfThisTerminal() {
  TerminalCodes codes;
  codes.move = [](int row, int column) { return Capability("cup", row, column); };
  codes.column = [](int column) { return Capability("hpa", column); };
  codes.right = [](int count) { return count == 1 ? Capability("cuf1") : Capability("cuf", count); };
  codes.ink = [](int colour) { return Capability("setaf", colour); };
  codes.paper = [](int colour) { return Capability("setab", colour); };
  codes.normal = Capability("sgr0");
  codes.bold = Capability("bold");
  codes.clear = Capability("clear");
  codes.show_cursor = Capability("cnorm");
  codes.hide_cursor = Capability("civis");
  codes.last_cell_safe = tigetflag("am") <= 0 || tigetflag("xenl") > 0;
  return codes;
}

class TerminalFrontend final : public Frontend {
 public:
  TerminalFrontend(SCREEN* terminal, int volume, const Palette& colours);
  ~TerminalFrontend() override;
  TerminalFrontend(const TerminalFrontend&) = delete;
  TerminalFrontend& operator=(const TerminalFrontend&) = delete;

  void Present(const Screen& screen) override;
  bool CollectKeys(std::deque<Key>& queue, bool wait) override;
  void Wake() override;
  void CollectPointer(std::deque<PointerEvent>& queue) override;
  void DiscardKeys() override;
  void Sleep(double seconds) override;
  void Sound(const Note& note) override;

 private:
  // Empties the wake pipe; says whether it held a wake.
  bool TakeWake();
  // Reads one input event, waiting at most `milliseconds` (0: not at all); false when none came.
  bool ReadInput(int milliseconds);
  void ReadAllWaiting();
  bool LineBusy() const;
  void Draw();
  void WaitForRoom();
  void ShowTooSmall();
  void SleepUntil(Clock::time_point until);
  void StopOnSignal() const;
  bool ResumeIfContinued();
  int WaitTimeout() const;

  SCREEN* terminal_;
  // A byte in this pipe ends the wait for keys: Wake writes it from any thread.
  int wake_read_ = -1, wake_write_ = -1;

  TerminalColours colours_ = TerminalColours::None;
  Palette palette_;
  std::unique_ptr<TerminalWriter> writer_;
  std::vector<ShownCell> cells_;

  const Screen* shown_ = nullptr;
  bool stale_ = false;    // presented since last drawn
  bool resized_ = false;  // the terminal changed size: redraw everything
  Clock::time_point drawn_at_{};
  PictureChanges changes_;
  Clock::time_point changed_at_{};  // when the picture presented last changed
  LineFlow flow_;
  std::deque<Key> typed_;
  bool pointer_on_ = false;  // someone reads the pointer: the terminal reports the mouse
  std::deque<PointerEvent> pointer_;
  std::optional<PointerEvent::Button> held_;
  bool pointer_moved_ = false;  // a pointer event came since the last collection of keys
#ifdef WREN_HAVE_SPEAKER
  // The window's speaker; it keeps the notes' time in silence when there is no audio device.
  std::unique_ptr<SdlSpeaker> speaker_;
#else
  // A build without the window has no speaker: the notes are silent but keep their time.
  Clock::time_point speaker_free_at_{};
#endif
};

TerminalFrontend::TerminalFrontend(SCREEN* terminal, int volume, const Palette& colours)
    : terminal_(terminal), palette_(colours) {
  if (int ends[2]; pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
    wake_read_ = ends[0];
    wake_write_ = ends[1];
  }
  if (isatty(STDERR_FILENO)) g_stderr_aside = std::make_unique<StandardErrorAside>();
  cbreak();  // not raw: Ctrl-C stays a signal, Ctrl-Z still suspends
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  define_key(LineFlow::kAnswer, kStatusAnswerCode);
  set_escdelay(25);
  curs_set(0);
  if (has_colors()) {
    start_color();
    colours_ = COLORS >= 16 ? TerminalColours::Sixteen : TerminalColours::Eight;
  }
  writer_ = std::make_unique<TerminalWriter>(CodesOfThisTerminal());
  CatchStopSignals();
  CatchContinueSignal();
  PutSuspendHandlerInFront();
  g_previous_terminate = std::set_terminate(RestoreTerminalAndTerminate);
#ifdef WREN_HAVE_SPEAKER
  // Opened once the signals are ours, so that the audio library leaves Ctrl-C to the game.
  speaker_ = std::make_unique<SdlSpeaker>(volume);
#endif
  erase();
  refresh();
}

TerminalFrontend::~TerminalFrontend() {
  std::set_terminate(g_previous_terminate);
  for (int i = 0; i < 10 && flow_.AnswerDue(); ++i) ReadInput(20);
  // Curses believes its own colours are the terminal's; ours are put back to the terminal's own.
  WriteAll(Capability("sgr0"));
  sigaction(SIGTSTP, &g_curses_suspend, nullptr);
  StopReportingMoves();
  endwin();
  delscreen(terminal_);
  ReleaseContinueSignal();
  ReleaseStopSignals();
  ReleaseStderr();
  if (wake_read_ >= 0) close(wake_read_);
  if (wake_write_ >= 0) close(wake_write_);
}

// The game unwinds to the program's entry, which restores the terminal on the way. A terminal
// whose input has ended is treated as hung up.
void TerminalFrontend::StopOnSignal() const {
  if (const int signal = StopSignal(); signal != 0) throw GameExit{128 + signal};
}

// Ctrl-Z gives the terminal back to the shell (curses restores its modes and screen), and `fg` takes
// it up again. Then nothing of the game is on the screen, and only a picture drawn whole brings it
// back: the terminal is put in the game's modes again (curses has done so after Ctrl-Z, not after
// a SIGSTOP), and everything is drawn at the next chance, without waiting for a key.
bool TerminalFrontend::ResumeIfContinued() {
  if (!TakeContinued()) return false;
  reset_prog_mode();
  keypad(stdscr, TRUE);
  if (pointer_on_) {
    mousemask(kMouseEvents, nullptr);
  }
  if (g_reporting_moves) WriteAll(kReportEveryMove);
  flow_.Forget();
  resized_ = true;
  return true;
}

void TerminalFrontend::Present(const Screen& screen) {
  StopOnSignal();
  ResumeIfContinued();
  shown_ = &screen;
  stale_ = true;
  const auto now = Clock::now();
  if (!changes_.Update(screen, false).empty()) changed_at_ = now;
  if (resized_ || now - drawn_at_ >= kFrameInterval) Draw();
}

// How long waiting for a key may block, in milliseconds (-1: until something happens): a frame
// held back by a slow line is tried again, and the audio device is let go of after the last note.
int TerminalFrontend::WaitTimeout() const {
  int timeout = stale_ ? static_cast<int>(std::chrono::milliseconds(kFrameInterval).count()) : -1;
#ifdef WREN_HAVE_SPEAKER
  if (const std::optional<double> later = speaker_->CloseWhenQuiet(SdlSpeaker::kQuietBeforeKey)) {
    const int milliseconds = static_cast<int>(*later * 1000) + 1;
    timeout = timeout < 0 ? milliseconds : std::min(timeout, milliseconds);
  }
#endif
  return timeout;
}

bool TerminalFrontend::CollectKeys(std::deque<Key>& queue, bool wait) {
  StopOnSignal();
  ResumeIfContinued();
  ReadAllWaiting();
  if (resized_ || (wait && stale_)) Draw();
  while (wait && typed_.empty() && !pointer_moved_) {
    // Nothing runs while the game waits: the wait ends with a key, a signal, a change of size or
    // a wake.
    pollfd inputs[] = {{STDIN_FILENO, POLLIN, 0}, {wake_read_, POLLIN, 0}};
    poll(inputs, wake_read_ >= 0 ? 2 : 1, WaitTimeout());
    ReadAllWaiting();
    StopOnSignal();
    ResumeIfContinued();
    if (resized_ || stale_) Draw();
    if (TakeWake()) break;
  }
  pointer_moved_ = false;
  queue.insert(queue.end(), typed_.begin(), typed_.end());
  typed_.clear();
  return true;
}

void TerminalFrontend::Wake() {
  if (wake_write_ < 0) return;
  const char byte = 1;
  // A pipe too full to take it already holds a wake: nothing is lost.
  if (write(wake_write_, &byte, 1) < 0) return;
}

bool TerminalFrontend::TakeWake() {
  char bytes[64];
  bool woken = false;
  while (wake_read_ >= 0 && read(wake_read_, bytes, sizeof bytes) > 0) woken = true;
  return woken;
}

void TerminalFrontend::CollectPointer(std::deque<PointerEvent>& queue) {
  if (!pointer_on_) {
    // Only now: a terminal that reports the mouse no longer lets the player select its text.
    pointer_on_ = true;
    mousemask(kMouseEvents, nullptr);
    mouseinterval(0);
    WriteAll(kReportEveryMove);
    g_reporting_moves = true;
  }
  ReadAllWaiting();
  queue.insert(queue.end(), pointer_.begin(), pointer_.end());
  pointer_.clear();
}

void TerminalFrontend::DiscardKeys() {
  // The terminal's answers are read first: they are not keys to forget.
  ReadAllWaiting();
  typed_.clear();
  pointer_.clear();
  flushinp();
}

void TerminalFrontend::Sleep(double seconds) {
  StopOnSignal();
  ResumeIfContinued();
  if (resized_ || (stale_ && seconds >= kShowBeforePause)) Draw();
#ifdef WREN_HAVE_SPEAKER
  speaker_->CloseWhenQuiet(SdlSpeaker::kQuietInPauses);
#endif
  const auto until =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  SleepUntil(std::max(until, changed_at_ + kShownFor));
}

void TerminalFrontend::Sound(const Note& note) {
#ifdef WREN_HAVE_SPEAKER
  speaker_->Sound(note, [this](double seconds) {
    SleepUntil(Clock::now() +
               std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
  });
#else
  // A note waits for the one still sounding, then starts; the game goes on while it sounds.
  const auto now = Clock::now();
  if (speaker_free_at_ > now) SleepUntil(speaker_free_at_);
  const auto start = std::max(now, speaker_free_at_);
  speaker_free_at_ = start + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(note.sounding + note.silent));
#endif
}

void TerminalFrontend::SleepUntil(Clock::time_point until) {
  for (;;) {
    StopOnSignal();
    const auto left = until - Clock::now();
    if (left <= Clock::duration::zero()) return;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    timespec span{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    nanosleep(&span, nullptr);  // a signal cuts it short; the loop looks at it
  }
}

bool TerminalFrontend::ReadInput(int milliseconds) {
  timeout(milliseconds);
  wint_t code = 0;
  const int result = get_wch(&code);
  if (result == ERR) {
    if (TerminalInputEnded(STDIN_FILENO)) throw GameExit{128 + SIGHUP};
    return false;
  }
  const bool function_key = result == KEY_CODE_YES;
  if (function_key && code == KEY_RESIZE) {
    resized_ = true;
    return true;
  }
  if (function_key && code == KEY_MOUSE) {
    MEVENT mouse{};
    if (getmouse(&mouse) == OK && pointer_on_ && shown_) {
      // Where Draw puts the picture: one character per text cell of the display, centred.
      const int top = (LINES - shown_->rows()) / 2, left = (COLS - shown_->columns()) / 2;
      if (const auto pointer = PointerOfTerminalMouse(mouse.bstate, mouse.x, mouse.y, left, top, held_)) {
        constexpr size_t kKept = 256;  // the newest, should nobody read them for a while
        if (pointer_.size() >= kKept) pointer_.pop_front();
        pointer_.push_back(*pointer);
        pointer_moved_ = true;
      }
    }
    return true;
  }
  if (function_key && code == kStatusAnswerCode) {
    flow_.Answered();
    return true;
  }
  if (const auto key = KeyOfTerminalInput(function_key, code)) typed_.push_back(*key);
  return true;
}

void TerminalFrontend::ReadAllWaiting() {
  while (ReadInput(0)) {
  }
}

void TerminalFrontend::Draw() {
  ReadAllWaiting();
  if (LINES < kNeededRows || COLS < kNeededColumns) WaitForRoom();
  if (resized_) {
    // Curses clears its own picture of the screen; ours is drawn anew over it.
    erase();
    clearok(curscr, TRUE);
    refresh();
    writer_->Forget();
    resized_ = false;
  } else if (LineBusy()) {
    return;  // stays stale: drawn once the line has caught up
  }
  drawn_at_ = Clock::now();
  stale_ = false;
  if (!shown_) return;
  const TerminalPicture picture = PictureOf(*shown_);
  const int top = (LINES - picture.rows) / 2, left = (COLS - picture.columns) / 2;
  cells_.resize(picture.cells.size());
  for (size_t i = 0; i < picture.cells.size(); ++i)
    cells_[i] = ShownCellOf(picture.cells[i], colours_, palette_);
  std::optional<std::pair<int, int>> cursor;
  if (const std::optional<TextCell> cell = shown_->cursor())
    cursor = std::make_pair(top + cell->row - 1, left + cell->column - 1);
  std::string bytes = writer_->Frame(cells_, picture.rows, picture.columns, top, left, cursor, LINES, COLS);
  if (flow_.Sent(static_cast<long>(bytes.size()), drawn_at_)) bytes += LineFlow::kRequest;
  WriteAll(bytes);
}

// Whether the line is still carrying earlier frames: a new one now would only be shown later, not
// more often, so frames are put together until it has caught up.
bool TerminalFrontend::LineBusy() const {
  return OutputBacklog() || flow_.Busy(Clock::now());
}

void TerminalFrontend::WaitForRoom() {
  // The game stands still until the terminal is large enough again; keys typed meanwhile are
  // dropped, since the player could not see what they would do. The message is drawn again only
  // when the terminal's size changes or it comes back after a stop.
  int shown_columns = -1, shown_rows = -1;
  while (LINES < kNeededRows || COLS < kNeededColumns) {
    if (ResumeIfContinued() || COLS != shown_columns || LINES != shown_rows) {
      ShowTooSmall();
      shown_columns = COLS;
      shown_rows = LINES;
    }
    ReadInput(kReadSliceMilliseconds);
    StopOnSignal();
    typed_.clear();
  }
  resized_ = true;
}

void TerminalFrontend::ShowTooSmall() {
  attrset(A_NORMAL);
  erase();
  // Curses knows nothing of the picture the game drew past it, so it clears the whole screen:
  // otherwise a row of the course (the hole's top wall) would stay beside the message.
  clearok(curscr, TRUE);
  int y = 0;
  for (const std::string& line : TooSmallLines(COLS, LINES, kNeededColumns, kNeededRows)) {
    mvaddnstr(y++, 0, line.c_str(), COLS);
  }
  refresh();
}

}  // namespace

std::unique_ptr<Frontend> OpenTerminalFrontend(std::string& error, int volume, const Palette& colours) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "standard input and output are not a terminal";
    return nullptr;
  }
  // The half blocks and braille dots need UTF-8; a terminal left in the C locale gets it anyway.
  std::setlocale(LC_CTYPE, "");
  if (!UsesUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
  if (!UsesUtf8()) {
    error = "no UTF-8 locale to draw the game with";
    return nullptr;
  }
  const char* term = std::getenv("TERM");
  if (!term || !*term) {
    error = "TERM is not set, so the terminal's kind is unknown";
    return nullptr;
  }
  SCREEN* terminal = newterm(nullptr, stdout, stdin);
  if (!terminal) {
    error = std::string("cannot drive a terminal of kind '") + term + "'";
    return nullptr;
  }
  set_term(terminal);
  return std::make_unique<TerminalFrontend>(terminal, volume, colours);
}

}  // namespace wren
