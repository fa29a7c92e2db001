#include "platform/terminal/terminal_frontend.h"

#include <curses.h>
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/failure.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/terminal/terminal_picture.h"
#include "platform/terminal/terminal_signals.h"
#ifdef WREN_HAVE_SPEAKER
#include "platform/window/sdl_speaker.h"
#endif

namespace wren {

namespace {

using Clock = std::chrono::steady_clock;

// Every display needs this much room: the title and text displays are 80 x 25 characters.
constexpr int kNeededColumns = 80, kNeededRows = 25;
// The title's ball moves on every pause of a fraction of a millisecond; the terminal is drawn at
// most this often, and always before the game waits.
constexpr auto kFrameInterval = std::chrono::milliseconds(20);
// A pause at least this long shows the latest picture first.
constexpr double kShowBeforePause = 0.004;
// How often a blocking read looks up to see whether the player pressed Ctrl-C.
constexpr int kReadSliceMilliseconds = 100;

// Anything written to standard error on the game's terminal would scribble over the picture; it
// is kept aside while the game has the terminal and said again once the terminal is restored.
int g_saved_stderr = -1;
std::FILE* g_captured_stderr = nullptr;

void CaptureStderr() {
  if (!isatty(STDERR_FILENO)) return;
  g_captured_stderr = std::tmpfile();
  if (!g_captured_stderr) return;
  std::fflush(stderr);
  g_saved_stderr = dup(STDERR_FILENO);
  if (g_saved_stderr < 0 || dup2(fileno(g_captured_stderr), STDERR_FILENO) < 0) {
    if (g_saved_stderr >= 0) close(g_saved_stderr);
    g_saved_stderr = -1;
    std::fclose(g_captured_stderr);
    g_captured_stderr = nullptr;
  }
}

void ReleaseStderr() {
  if (!g_captured_stderr) return;
  std::fflush(stderr);
  dup2(g_saved_stderr, STDERR_FILENO);
  close(g_saved_stderr);
  std::rewind(g_captured_stderr);
  std::string said;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, g_captured_stderr)) > 0) said.append(buffer, got);
  // The audio library's own complaints about a missing sound card are left out: the game says in
  // one line of its own that it plays silently.
  std::string kept;
  for (size_t start = 0; start < said.size();) {
    const size_t end = std::min(said.find('\n', start), said.size() - 1) + 1;
    const std::string_view line(said.data() + start, end - start);
    if (!line.starts_with("ALSA lib ")) kept += line;
    start = end;
  }
  if (!kept.empty() && write(STDERR_FILENO, kept.data(), kept.size()) < 0) {
    // Nowhere left to say it.
  }
  std::fclose(g_captured_stderr);
  g_captured_stderr = nullptr;
  g_saved_stderr = -1;
}

// An exception nobody catches ends the program without unwinding; the terminal is restored first
// so that the player's shell is usable again.
std::terminate_handler g_previous_terminate = nullptr;

[[noreturn]] void RestoreTerminalAndTerminate() {
  endwin();
  ReleaseStderr();
  if (g_previous_terminate) g_previous_terminate();
  std::abort();
}

bool UsesUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

class TerminalFrontend final : public Frontend {
 public:
  explicit TerminalFrontend(SCREEN* terminal);
  ~TerminalFrontend() override;
  TerminalFrontend(const TerminalFrontend&) = delete;
  TerminalFrontend& operator=(const TerminalFrontend&) = delete;

  void Present(const Screen& screen) override;
  bool CollectKeys(std::deque<Key>& queue, bool wait) override;
  void CollectPointer(std::deque<PointerEvent>& queue) override;
  void DiscardKeys() override;
  void Sleep(double seconds) override;
  void Sound(const Note& note) override;

 private:
  // Reads one input event, waiting at most `milliseconds` (0: not at all); false when none came.
  bool ReadInput(int milliseconds);
  void ReadAllWaiting();
  void Draw();
  void WaitForRoom();
  void ShowTooSmall();
  void SleepUntil(Clock::time_point until);
  void StopOnSignal() const;
  int PairOf(Shade ink, Shade paper);
  short ColourOf(Shade shade) const;
  void PutCell(int y, int x, const TerminalCell& cell);

  SCREEN* terminal_;

  bool colours_ = false;
  bool bright_ = false;  // sixteen colours: the course's bright ones exist
  std::map<std::pair<Shade, Shade>, int> pairs_;

  const Screen* shown_ = nullptr;
  bool stale_ = false;    // presented since last drawn
  bool resized_ = false;  // the terminal changed size: redraw everything
  Clock::time_point drawn_at_{};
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

TerminalFrontend::TerminalFrontend(SCREEN* terminal) : terminal_(terminal) {
  CaptureStderr();
  cbreak();  // not raw: Ctrl-C stays a signal, Ctrl-Z still suspends
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(25);
  curs_set(0);
  if (has_colors()) {
    start_color();
    colours_ = true;
    bright_ = COLORS >= 16;
  }
  CatchStopSignals();
  g_previous_terminate = std::set_terminate(RestoreTerminalAndTerminate);
#ifdef WREN_HAVE_SPEAKER
  // Opened once the signals are ours, so that the audio library leaves Ctrl-C to the game.
  speaker_ = std::make_unique<SdlSpeaker>();
#endif
  erase();
  refresh();
}

TerminalFrontend::~TerminalFrontend() {
  std::set_terminate(g_previous_terminate);
  endwin();
  delscreen(terminal_);
  ReleaseStopSignals();
  ReleaseStderr();
}

// The game unwinds to the program's entry, which restores the terminal on the way. A terminal
// whose input has ended is treated as hung up.
void TerminalFrontend::StopOnSignal() const {
  if (const int signal = StopSignal(); signal != 0) throw GameExit{128 + signal};
}

void TerminalFrontend::Present(const Screen& screen) {
  StopOnSignal();
  shown_ = &screen;
  stale_ = true;
  if (Clock::now() - drawn_at_ >= kFrameInterval) Draw();
}

bool TerminalFrontend::CollectKeys(std::deque<Key>& queue, bool wait) {
  StopOnSignal();
  ReadAllWaiting();
  if (resized_ || (wait && stale_)) Draw();
  while (wait && typed_.empty() && !pointer_moved_) {
    ReadInput(kReadSliceMilliseconds);
    StopOnSignal();
    if (resized_) Draw();
  }
  pointer_moved_ = false;
  queue.insert(queue.end(), typed_.begin(), typed_.end());
  typed_.clear();
  return true;
}

void TerminalFrontend::CollectPointer(std::deque<PointerEvent>& queue) {
  if (!pointer_on_) {
    // Only now: a terminal that reports the mouse no longer lets the player select its text.
    pointer_on_ = true;
    mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON3_PRESSED | BUTTON3_RELEASED | BUTTON_SHIFT |
                  REPORT_MOUSE_POSITION,
              nullptr);
    mouseinterval(0);
  }
  ReadAllWaiting();
  queue.insert(queue.end(), pointer_.begin(), pointer_.end());
  pointer_.clear();
}

void TerminalFrontend::DiscardKeys() {
  typed_.clear();
  pointer_.clear();
  flushinp();
}

void TerminalFrontend::Sleep(double seconds) {
  StopOnSignal();
  if (stale_ && seconds >= kShowBeforePause) Draw();
  SleepUntil(Clock::now() +
             std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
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
    clearok(curscr, TRUE);
    resized_ = false;
  }
  drawn_at_ = Clock::now();
  stale_ = false;
  if (!shown_) return;
  const TerminalPicture picture = PictureOf(*shown_);
  const int top = (LINES - picture.rows) / 2, left = (COLS - picture.columns) / 2;
  attrset(A_NORMAL);
  erase();
  for (int r = 1; r <= picture.rows; ++r) {
    for (int c = 1; c <= picture.columns; ++c) PutCell(top + r - 1, left + c - 1, picture.At(r, c));
  }
  refresh();
}

void TerminalFrontend::WaitForRoom() {
  // The game stands still until the terminal is large enough again; keys typed meanwhile are
  // dropped, since the player could not see what they would do.
  while (LINES < kNeededRows || COLS < kNeededColumns) {
    ShowTooSmall();
    ReadInput(kReadSliceMilliseconds);
    StopOnSignal();
    typed_.clear();
  }
  resized_ = true;
}

void TerminalFrontend::ShowTooSmall() {
  attrset(A_NORMAL);
  erase();
  char size[64];
  std::snprintf(size, sizeof size, "%d x %d", COLS, LINES);
  const std::string lines[] = {
      "The terminal is too small for the game.",
      "It needs 80 x 25 characters and has " + std::string(size) + ".",
      "Make it larger and the game goes on.",
      "(Ctrl-C ends the game.)",
  };
  int y = 0;
  for (const std::string& line : lines) mvaddnstr(y++, 0, line.c_str(), COLS);
  refresh();
}

short TerminalFrontend::ColourOf(Shade shade) const {
  const short bright = bright_ ? 8 : 0;
  switch (shade) {
    case Shade::Black:
      return COLOR_BLACK;
    case Shade::Grey:
      return COLOR_WHITE;
    case Shade::White:
    case Shade::Ball:
      return static_cast<short>(COLOR_WHITE + bright);
    case Shade::Blue:
      return static_cast<short>(COLOR_BLUE + bright);
    case Shade::Green:
      return static_cast<short>(COLOR_GREEN + bright);
    case Shade::Red:
      return static_cast<short>(COLOR_RED + bright);
    case Shade::Yellow:
      return static_cast<short>(COLOR_YELLOW + bright);
  }
  return COLOR_WHITE;
}

int TerminalFrontend::PairOf(Shade ink, Shade paper) {
  const auto found = pairs_.find({ink, paper});
  if (found != pairs_.end()) return found->second;
  const int pair = static_cast<int>(pairs_.size()) + 1;
  if (pair >= COLOR_PAIRS) return 0;
  init_pair(static_cast<short>(pair), ColourOf(ink), ColourOf(paper));
  pairs_[{ink, paper}] = pair;
  return pair;
}

// Without colours the course's cells are told apart by their characters instead.
const char* MonochromeText(Shade shade) {
  switch (shade) {
    case Shade::Ball:
      return "o";
    case Shade::Red:
      return "+";
    case Shade::Green:
      return "O";
    case Shade::Yellow:
      return "\u2588";
    default:
      return " ";
  }
}

int Priority(Shade shade) {
  switch (shade) {
    case Shade::Ball:
      return 4;
    case Shade::Red:
      return 3;
    case Shade::Green:
      return 2;
    case Shade::Yellow:
      return 1;
    default:
      return 0;
  }
}

void TerminalFrontend::PutCell(int y, int x, const TerminalCell& cell) {
  if (colours_) {
    const bool bold = !bright_ && (cell.ink == Shade::White || cell.ink == Shade::Ball);
    attrset(COLOR_PAIR(PairOf(cell.ink, cell.paper)) | (bold ? A_BOLD : A_NORMAL));
    mvaddstr(y, x, cell.text.c_str());
    return;
  }
  attrset(A_NORMAL);
  const bool course_cell = cell.paper != Shade::Black && (cell.text == " " || cell.text == kUpperHalf);
  if (!course_cell) {
    mvaddstr(y, x, cell.text.c_str());
    return;
  }
  const Shade shown = cell.text == " " || Priority(cell.paper) > Priority(cell.ink) ? cell.paper : cell.ink;
  mvaddstr(y, x, MonochromeText(shown));
}

}  // namespace

std::unique_ptr<Frontend> OpenTerminalFrontend(std::string& error) {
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
  return std::make_unique<TerminalFrontend>(terminal);
}

}  // namespace wren
