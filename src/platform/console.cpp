#include "platform/console.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/failure.h"
#include "platform/music.h"
#include "platform/numbers.h"

namespace wren {

Console::Console(Frontend& frontend, FileStore& files) : frontend_(frontend), files_(&files) {}

void Console::SetKeyScript(std::vector<Key> keys) {
  script_ = std::move(keys);
  script_next_ = 0;
}

// ---------------------------------------------------------------------------------------------
// Displays and text

void Console::SelectDisplay(DisplayKind kind) {
  if (blind_) return;
  screen_.Reset(kind);
  row_ = column_ = 1;
}

void Console::ClearScreen() {
  if (blind_) return;
  screen_.Clear();
  row_ = column_ = 1;
}

void Console::Locate(int row, int column) {
  row_ = std::clamp(row, 1, screen_.rows());
  if (column > 0) column_ = std::clamp(column, 1, screen_.columns());
}

void Console::NewLine() {
  if (blind_) return;
  column_ = 1;
  if (row_ >= screen_.rows()) {
    screen_.ScrollUp();
    ++scrolls_;
  } else {
    ++row_;
  }
}

// After the last column of a row is written the cursor waits beyond it; the next character, not
// the write itself, moves it to the next row. So a text that ends exactly at the edge followed by a
// new line advances one row, not two.
void Console::PutCharacter(uint8_t ch) {
  if (column_ > screen_.columns()) NewLine();
  screen_.PutChar(row_, column_, ch);
  ++column_;
}

void Console::Write(std::string_view cp437) {
  if (blind_) return;
  const int room = screen_.columns() - column_ + 1;
  if (column_ != 1 && static_cast<int>(cp437.size()) > room) NewLine();
  for (char c : cp437) PutCharacter(static_cast<uint8_t>(c));
}

void Console::PrintText(std::string_view cp437) {
  Write(cp437);
}

void Console::PrintNumber(double value) {
  Write(NumberText(value) + " ");
}

void Console::Tab(int column) {
  if (blind_) return;
  column = std::clamp(column, 1, screen_.columns());
  if (column_ > column) NewLine();
  while (column_ < column) PutCharacter(' ');
}

void Console::Spaces(int count) {
  if (blind_) return;
  for (int i = 0; i < count; ++i) PutCharacter(' ');
}

// ---------------------------------------------------------------------------------------------
// Graphics

void Console::Line(double x1, double y1, double x2, double y2, std::optional<double> colour) {
  if (blind_) return;
  screen_.Line(Round(x1), Round(y1), Round(x2), Round(y2), colour ? Round(*colour) : screen_.ink());
}

void Console::FilledBox(double x1, double y1, double x2, double y2, std::optional<double> colour) {
  if (blind_) return;
  screen_.FilledBox(Round(x1), Round(y1), Round(x2), Round(y2), colour ? Round(*colour) : screen_.ink());
}

void Console::PutSprite(double x, double y, std::span<const int16_t> image, SpriteAction action) {
  if (blind_) return;
  screen_.PutSprite(Round(x), Round(y), image, action);
}

// ---------------------------------------------------------------------------------------------
// Keyboard

Key Console::TakeKey(bool wait, bool* got) {
  Key key;
  *got = false;
  if (script_next_ < script_.size()) {
    key = script_[script_next_++];
    *got = true;
  } else {
    if (typed_ahead_.empty()) {
      if (wait) Present();
      const bool live = frontend_.CollectKeys(typed_ahead_, wait);
      // With no keyboard and no script left, nobody can type any more: the run is over.
      if (!live && typed_ahead_.empty()) throw GameExit{0};
    }
    if (!typed_ahead_.empty()) {
      key = typed_ahead_.front();
      typed_ahead_.pop_front();
      *got = true;
    }
  }
  if (*got && recorder_) recorder_(key);
  return key;
}

void Console::Tell(const KeyWait& wait) {
  if (wait == told_) return;
  told_ = wait;
  frontend_.Awaiting(wait);
}

std::string Console::PollKey(const KeyWait& wait) {
  Tell(wait);
  bool got = false;
  const Key key = TakeKey(false, &got);
  if (!got) return "";
  Tell(KeyWait::None());
  if (key.character == 0) return std::string{'\0', static_cast<char>(key.scan)};
  return std::string(1, static_cast<char>(key.character));
}

Console::Input Console::NextInput(bool wait) {
  Tell(KeyWait::Keyboard());
  for (bool waited = false;; waited = true) {
    if (script_next_ < script_.size() || !typed_ahead_.empty()) return {PollKey(), std::nullopt};
    frontend_.CollectPointer(pointer_);
    if (!pointer_.empty()) {
      const PointerEvent event = pointer_.front();
      pointer_.pop_front();
      return {"", event};
    }
    // A wait that brought neither was woken.
    if (waited) return {};
    if (!wait) return {PollKey(), std::nullopt};
    Present();
    const bool live = frontend_.CollectKeys(typed_ahead_, true);
    if (!live && typed_ahead_.empty()) throw GameExit{0};
  }
}

Key Console::WaitForKey() {
  bool got = false;
  Key key;
  while (!got) key = TakeKey(true, &got);
  return key;
}

std::string Console::WaitKey(const KeyWait& wait) {
  // A page waiting for any key shows no cursor; a question does.
  if (scripted_page_hold_ > 0 && replaying() && screen_.kind() == DisplayKind::Text && !screen_.cursor()) {
    Idle(scripted_page_hold_);
  }
  Tell(wait);
  const Key key = WaitForKey();
  Tell(KeyWait::None());
  return std::string(1, static_cast<char>(key.character));
}

void Console::DiscardTypedAheadKeys() {
  typed_ahead_.clear();
  pointer_.clear();
  frontend_.DiscardKeys();
}

// The cursor stands where the next character typed will go: beyond the last column of a row, that
// is the start of the next one.
void Console::ShowInputCursor() {
  if (blind_) return;
  if (column_ > screen_.columns()) {
    screen_.ShowCursor({std::min(row_ + 1, screen_.rows()), 1});
  } else {
    screen_.ShowCursor({row_, column_});
  }
}

std::string Console::AskLine(std::string_view prompt, size_t longest) {
  return AskLine(prompt, KeyWait::Answer(), longest);
}

std::string Console::AskLine(std::string_view prompt, const KeyWait& wait, size_t longest) {
  Tell(wait);
  for (;;) {
    PrintText(prompt);
    std::string answer;
    // Where each echoed character stands, counted in rows since the console began, so that
    // Backspace finds it again even after the screen has scrolled.
    std::vector<std::pair<long, int>> echo;
    for (;;) {
      ShowInputCursor();
      const uint8_t ch = WaitForKey().character;
      if (ch == kEnter) break;
      if (ch == kBackspace) {
        if (answer.empty()) continue;
        answer.pop_back();
        const auto [absolute_row, column] = echo.back();
        echo.pop_back();
        row_ = static_cast<int>(std::max(absolute_row - scrolls_, 1L));
        column_ = column;
        if (!blind_) screen_.PutChar(row_, column_, ' ');
        continue;
      }
      if (ch < 32 || ch == 127 || answer.size() >= longest) continue;
      if (column_ > screen_.columns()) NewLine();
      echo.emplace_back(row_ + scrolls_, column_);
      PutCharacter(ch);
      answer += static_cast<char>(ch);
    }
    screen_.HideCursor();
    NewLine();
    const size_t first = answer.find_first_not_of(' ');
    answer = first == std::string::npos ? "" : answer.substr(first);
    if (answer.find(',') == std::string::npos) {
      Tell(KeyWait::None());
      return answer;
    }
    PrintText("?Redo from start");
    NewLine();
  }
}

// ---------------------------------------------------------------------------------------------
// Speaker

namespace {
std::string Decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}
}  // namespace

void Console::Log(std::string line) {
  if (sound_log_) sound_log_->push_back(std::move(line));
}

void Console::Tone(double frequency, double ticks) {
  if (blind_) return;
  Log("tone " + Decimal(frequency) + " " + Decimal(ticks));
  frontend_.Sound({frequency, ticks / kTicksPerSecond, 0});
}

void Console::PlayTune(std::string_view music) {
  if (blind_) return;
  Log("tune " + std::string(music));
  for (const Note& note : ParseMusicString(music)) frontend_.Sound(note);
}

// ---------------------------------------------------------------------------------------------
// Files

std::filesystem::path Console::PathOf(std::string_view name) const {
  if (!placed_name_.empty() && name == placed_name_) return placed_path_;
  return directory_ / name;
}

void Console::Open(std::string_view name, FileMode mode) {
  Close();
  const std::filesystem::path path = PathOf(name);
  if (path != directory_ / name) {
    // The hall of fame in the player's own data directory: named in messages as the player finds
    // it, and its directory made (private, as the base directory rules ask) when first written.
    if (mode != FileMode::Input) files_->MakeDirectories(path.parent_path(), path.string());
    OpenFile(path, path.string(), mode);
  } else {
    OpenFile(path, name, mode);
  }
}

void Console::OpenFile(const std::filesystem::path& path, std::string_view name, FileMode mode) {
  // A file the game writes, or locks to write, is one whose bytes it writes back: read through a
  // link planted at its name, another user's private file would be published beside the game's.
  if (mode != FileMode::Input) written_.insert(path);
  std::optional<std::string> bytes;
  if (mode != FileMode::Output) {
    bytes = written_.count(path) != 0 ? files_->ReadOwn(path, name) : files_->Read(path, name);
  }
  file_.Open(name, mode, std::move(bytes));
  open_path_ = path;
}

void Console::Close() {
  if (!file_.IsOpen()) return;
  const std::optional<std::string> bytes = file_.Close();
  if (bytes) files_->Replace(open_path_, file_.name(), *bytes);
}

void Console::Delete(std::string_view name) {
  files_->Remove(PathOf(name), name);
}

bool Console::FileExists(std::string_view name) const {
  return files_->Exists(PathOf(name));
}

std::unique_ptr<FileStore::Lock> Console::LockFile(std::string_view name) {
  const std::filesystem::path path = PathOf(name);
  written_.insert(path);
  if (path != directory_ / name) {
    // Locked before it is first written: its directory may not be there yet.
    files_->MakeDirectories(path.parent_path(), path.string());
    return files_->LockFile(path, path.string(), lock_patience_);
  }
  return files_->LockFile(path, name, lock_patience_);
}

bool Console::HandOver(const std::string& text) {
  handed_over_.push_back(text);
  return frontend_.CopyText(text);
}

// ---------------------------------------------------------------------------------------------
// Clock and time

std::string Console::TimeText() {
  return clock_ ? *clock_ : frontend_.TimeOfDay();
}

void Console::Present() {
  if (!blind_) frontend_.Present(screen_);
}

void Console::Idle(double seconds) {
  if (blind_) return;
  Present();
  frontend_.Sleep(seconds);
}

void Console::Pause(long steps) {
  if (blind_) return;
  Present();
  frontend_.Sleep(static_cast<double>(steps) * pace_);
}

}  // namespace wren
