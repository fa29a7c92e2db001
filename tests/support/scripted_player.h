// A whole game on the fixture course, played from keys as a player types them, with a look at every
// frame the game presents: a key comes when the game waits for one, a poll finds one only after the
// title's ball has run for a while, and while the game waits at a question its cursor blinks.
#pragma once

#include <functional>
#include <string>

#include "host/disk_file_store.h"
#include "platform/console.h"
#include "platform/failure.h"
#include "platform/frontend.h"
#include "shell/main_sequence.h"
#include "state/game.h"
#include "support/fixture_course.h"
#include "support/harness.h"

namespace wren::test {

// Set-up for two players, eighteen holes in one each, the hall of fame, and no second game.
inline std::string TwoPlayerGameKeys() {
  std::string keys = "xN\n1\n2\nann\nbob\n";
  for (int hole = 1; hole <= 18; ++hole) keys += FixtureHoleKeys(2);
  return keys + "kN\n";
}

class ScriptedPlayer final : public Frontend {
 public:
  // Called with every frame: the display and whether its cursor's blink is on.
  using Look = std::function<void(const Screen& screen, bool cursor_lit)>;
  static constexpr int kTitlePolls = 150;
  static constexpr int kBlinksPerQuestion = 3;

  ScriptedPlayer(std::string keys, Look look) : keys_(std::move(keys)), look_(std::move(look)) {}

  void Present(const Screen& screen) override {
    shown_ = &screen;
    lit_ = screen.cursor() && !lit_;
    look_(screen, lit_);
  }
  bool CollectKeys(std::deque<Key>& queue, bool wait) override {
    if (!wait && polls_++ < kTitlePolls) return true;
    if (wait && shown_ && shown_->cursor()) {
      for (int i = 0; i < kBlinksPerQuestion; ++i) Present(*shown_);
    }
    if (next_ >= keys_.size()) return false;
    const char ch = keys_[next_++];
    queue.push_back(Key::Char(ch == '\n' ? kEnter : static_cast<uint8_t>(ch)));
    return true;
  }
  void Sleep(double) override {}
  void Sound(const Note&) override {}
  std::string TimeOfDay() override { return "12:00:00"; }

  bool used_all_keys() const { return next_ >= keys_.size(); }

 private:
  std::string keys_;
  size_t next_ = 0;
  Look look_;
  const Screen* shown_ = nullptr;
  bool lit_ = false;
  int polls_ = 0;
};

// Plays the game on the fixture course until it ends or `keys` run out; true when every key was taken.
inline bool PlayScripted(const std::string& keys, const ScriptedPlayer::Look& look) {
  TempDir dir;
  WriteFixtureCourse(dir.path());
  ScriptedPlayer player(keys, look);
  DiskFileStore console_files;
  Console console(player, console_files);
  console.SetWorkingDirectory(dir.path());
  Game game(console);
  RunsOutOfKeys([&] { RunGame(game); });
  return player.used_all_keys();
}

}  // namespace wren::test
