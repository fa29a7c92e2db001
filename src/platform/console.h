// The console model: one PC-style console (three displays, keyboard, speaker, clock, random
// numbers, file number 1) with every rule the game relies on. Frontends only present it.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_store.h"
#include "platform/frontend.h"
#include "platform/key.h"
#include "platform/key_wait.h"
#include "platform/pointer.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/sequential_file.h"

namespace wren {

// The longest answer ask line takes unless the caller says otherwise.
constexpr size_t kLongestAnswer = 255;

class Console {
 public:
  // The console shows itself on `frontend` and keeps its files in `files`.
  Console(Frontend& frontend, FileStore& files);

  // --- How this console is set up by the program (never by the game itself).
  void SetWorkingDirectory(const std::filesystem::path& directory) { directory_ = directory; }
  void SetFileStore(FileStore& files) { files_ = &files; }
  FileStore& files() const { return *files_; }
  const std::filesystem::path& working_directory() const { return directory_; }
  // The hall of fame may live elsewhere than the hole files: the file the game names `name` is kept
  // at `path`, its directory made when the file is first written.
  void PlaceFile(std::string name, const std::filesystem::path& path) {
    placed_name_ = std::move(name);
    placed_path_ = path;
  }
  void SetPace(double seconds_per_step) { pace_ = seconds_per_step; }
  void SetClock(std::string time_text) { clock_ = std::move(time_text); }
  // Keys handed to the game one at a time, each when it next reads the keyboard, before any live key.
  void SetKeyScript(std::vector<Key> keys);
  // Told of every key the game takes, in order (the recording of a replay).
  void SetKeyRecorder(std::function<void(const Key&)> recorder) { recorder_ = std::move(recorder); }
  void SetRandomSource(RandomSource& source) { random_ = &source; }
  // With no eyes and no ears: drawing, printing, sound and pauses do nothing, so that the ball's
  // motion can run as fast as the rules allow (the course checker, the benchmarks).
  void SetBlind(bool blind) { blind_ = blind; }
  bool blind() const { return blind_; }
  // Keeps one line per sound request: "tone FREQUENCY TICKS" or "tune MUSICSTRING".
  void SetSoundLog(std::vector<std::string>* log) { sound_log_ = log; }
  // How long LockFile waits for another game to let go.
  void SetLockPatience(double seconds) { lock_patience_ = seconds; }
  // While the key script plays, a page of text that waits for any key (the score card, the hall of
  // fame) stays this long before the script's key ends it, as someone watching would want it.
  void SetScriptedPageHold(double seconds) { scripted_page_hold_ = seconds; }
  // Whether keys of the key script are still to come: the game is being replayed.
  bool replaying() const { return script_next_ < script_.size(); }

  // --- Displays and text.
  void SelectDisplay(DisplayKind kind);
  void ClearScreen();
  // An omitted (0) column keeps the current one.
  void Locate(int row, int column = 0);
  void PrintText(std::string_view cp437);
  void PrintNumber(double value);
  void NewLine();
  void Tab(int column);
  void Spaces(int count);
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  const Screen& screen() const { return screen_; }

  // --- Graphics; coordinates are rounded, halves away from zero. No colour: the display's highest.
  void Line(double x1, double y1, double x2, double y2, std::optional<double> colour = std::nullopt);
  void FilledBox(double x1, double y1, double x2, double y2, std::optional<double> colour = std::nullopt);
  void PutSprite(double x, double y, std::span<const int16_t> image, SpriteAction action = SpriteAction::Xor);

  // --- Keyboard. The game says what it waits for (`wait`), which the frontend is told before the
  // wait and which changes nothing of what the keys do.
  // The next key typed, or "" when none is waiting. A key without a character gives "\0" + scan code.
  std::string PollKey(const KeyWait& wait = KeyWait::AnyKey());
  // The next key typed, waiting for one. A key without a character gives "\0".
  std::string WaitKey(const KeyWait& wait = KeyWait::AnyKey());
  void DiscardTypedAheadKeys();
  // For screens that take the pointer as well as keys: the next key as PollKey gives it or, when no
  // key is waiting, the next pointer event; with `wait`, waits for one of them or for Wake, which
  // gives neither. The first call turns the frontend's pointer on.
  struct Input {
    std::string key;                      // "" when there is none
    std::optional<PointerEvent> pointer;  // set only when there is no key
  };
  Input NextInput(bool wait);
  // Ends the wait of NextInput under way, or else the next one: the one call that another thread
  // may make.
  void Wake() { frontend_.Wake(); }
  // Prints the prompt, reads a line with echo and editing (the screen's text cursor shows where the
  // next character goes while it waits), then moves to the next row. Leading blanks are dropped;
  // an answer with a comma gets "?Redo from start" and the prompt again. `wait` says which
  // characters the question takes (KeyWait::Answer); every character typed is taken all the same.
  std::string AskLine(std::string_view prompt, size_t longest = kLongestAnswer);
  std::string AskLine(std::string_view prompt, const KeyWait& wait, size_t longest = kLongestAnswer);

  // --- Speaker.
  void Tone(double frequency, double ticks);
  void PlayTune(std::string_view music);

  // --- File number 1, in the working directory of the file store. Failures end the game
  // (GameFailure). A written file goes to the store whole, when it is closed.
  void Open(std::string_view name, FileMode mode);
  void Close();
  void WriteText(std::string_view text) { file_.WriteText(text); }
  void WriteNumber(double value) { file_.WriteNumber(value); }
  void EndLine() { file_.EndLine(); }
  std::string ReadText() { return file_.ReadText(); }
  double ReadNumber() { return file_.ReadNumber(); }
  bool EndOfFile() const { return file_.AtEnd(); }
  void Delete(std::string_view name);
  const SequentialFile& file() const { return file_; }
  // An exclusive lock that stands for the named file while the guard lives: another game that
  // asks for it meanwhile waits, and gives up with a failure when it waits too long. A file this
  // console has once locked or written is from then on read only as a file of its own: a link at
  // its name is refused (FileStore::ReadOwn).
  std::unique_ptr<FileStore::Lock> LockFile(std::string_view name);
  // Whether anything stands at the named file's place (a dangling link does not count).
  bool FileExists(std::string_view name) const;

  // --- Texts handed to the player to keep (a link, a result): copied to the clipboard where the
  // frontend has one (true then), and kept to be said again when the program ends.
  bool HandOver(const std::string& text);
  const std::vector<std::string>& handed_over() const { return handed_over_; }

  // --- Clock and random numbers.
  std::string TimeText();
  void Seed(int seed) { random_->Seed(seed); }
  float Random() { return random_->Next(); }

  // --- Time.
  // A counted pause: the screen is presented, then the console waits steps x the pace.
  void Pause(long steps);
  void Present();
  // Presents the screen and lets `seconds` pass, whatever the pace; nothing when blind.
  void Idle(double seconds);

 private:
  void PutCharacter(uint8_t ch);  // at the cursor, wrapping to the next row when the row is full
  void Write(std::string_view cp437);
  void ShowInputCursor();
  Key TakeKey(bool wait, bool* got);
  Key WaitForKey();
  // Tells the frontend what the game waits for, when that changed.
  void Tell(const KeyWait& wait);
  void Log(std::string line);
  // Where the named file of the game lives: the working directory, or the place given to it.
  std::filesystem::path PathOf(std::string_view name) const;
  void OpenFile(const std::filesystem::path& path, std::string_view name, FileMode mode);

  Frontend& frontend_;
  FileStore* files_;
  Screen screen_;
  int row_ = 1, column_ = 1;
  long scrolls_ = 0;  // rows scrolled so far: lets line editing find its echo after a scroll

  std::deque<Key> typed_ahead_;
  KeyWait told_;  // what the frontend was last told the game waits for
  std::deque<PointerEvent> pointer_;
  std::vector<Key> script_;
  size_t script_next_ = 0;
  std::function<void(const Key&)> recorder_;

  LinearRandom own_random_;
  RandomSource* random_ = &own_random_;
  SequentialFile file_;
  std::filesystem::path open_path_;  // where file number 1 is kept
  std::filesystem::path directory_ = ".";
  // The files this console has written or locked: never read through a link (FileStore::ReadOwn).
  std::set<std::filesystem::path> written_;
  // The one file kept outside the working directory (the hall of fame), by the name the game uses.
  std::string placed_name_;
  std::filesystem::path placed_path_;
  std::optional<std::string> clock_;
  double pace_ = 250e-6;
  bool blind_ = false;
  double lock_patience_ = kLockPatienceSeconds;
  double scripted_page_hold_ = 0;
  std::vector<std::string>* sound_log_ = nullptr;
  std::vector<std::string> handed_over_;
};

}  // namespace wren
