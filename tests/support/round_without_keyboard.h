// A whole round of the shipped courses played by a player without a keyboard (a pad, the page's
// touch controls) and from the keyboard: both must end on the same hall of fame, the player having
// typed the script's keys (Enter where any key goes on), and the player's recording must replay as
// any key script does.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/key_script.h"
#include "round_keys.h"
#include "shell/main_sequence.h"
#include "support/harness.h"

namespace wren::test {

inline const std::filesystem::path kShippedCourses = std::filesystem::path(WREN_SOURCE_DIR) / "courses";

// A frontend whose player has no keyboard: for each key of `keys` the game waits for (the title's
// poll included), the player makes their device type it (Type), looking at what the game waits for
// (wait_) and at what the device shows, as a player looks at the screen. The game gets the keys
// the device types (Take). Time passes only as the game sleeps and the player presses.
class PlayerWithoutKeyboard : public Frontend {
 public:
  explicit PlayerWithoutKeyboard(std::string keys) : keys_(std::move(keys)) {}

  void Present(const Screen&) override {}
  void Sleep(double seconds) override { now_ += seconds; }
  void Sound(const Note&) override {}
  std::string TimeOfDay() override { return "12:00:00"; }
  void Awaiting(const KeyWait& wait) override {
    wait_ = wait;
    Await(wait);
  }
  bool CollectKeys(std::deque<Key>& queue, bool) override {
    if (next_ >= keys_.size()) return false;
    Type(static_cast<uint8_t>(keys_[next_++]));
    Take(queue);
    return true;
  }

 protected:
  virtual void Await(const KeyWait& wait) = 0;
  virtual void Type(uint8_t key) = 0;
  virtual void Take(std::deque<Key>& queue) = 0;

  std::string keys_;
  size_t next_ = 0;  // the next key of `keys_` to type
  KeyWait wait_;
  double now_ = 0;
};

// The round of course 1 for one player, whose name is typed with `name_keys` (a slip taken back,
// say), ending in Enter and whatever else the player types before the first stroke.
inline std::string RoundScript(const std::string& name_keys) {
  std::string script = RoundKeys(kShippedCourses, 1, "07:30:00");
  script.replace(script.find("PRO\n"), 4, name_keys);
  return script;
}

struct PlayedRound {
  std::string board;      // the hall of fame it left
  std::string recording;  // the keys the game read, as a key script's bytes
};

// Plays `keys` (or, with none, what the frontend's player types) on the shipped courses.
inline PlayedRound PlayRound(Frontend& frontend, const std::vector<Key>& keys) {
  TempDir dir;
  DiskFileStore files;
  Console console(frontend, files);
  console.SetWorkingDirectory(kShippedCourses);
  console.PlaceFile("FAMEBRD.DAT", dir.path() / "FAMEBRD.DAT");
  console.SetClock("07:30:00");
  console.SetKeyScript(keys);
  PlayedRound round;
  console.SetKeyRecorder([&](const Key& k) { round.recording += KeyScriptBytes(k); });
  Game game(console);
  EXPECT_NO_THROW(RunGame(game));  // the round ends on the player's "N", not on running out
  round.board = dir.Read("FAMEBRD.DAT");
  return round;
}

// The keys as bytes, for a player to type by their own means.
inline std::string KeyBytes(const std::vector<Key>& keys) {
  std::string bytes;
  for (const Key& k : keys) bytes += KeyScriptBytes(k);
  return bytes;
}

// Checks the round that `player` played, typing KeyBytes(script.keys), against the keyboard's;
// returns the keyboard's hall of fame.
inline std::string ExpectTheKeyboardsRound(const KeyScript& script, Frontend& player) {
  HeadlessFrontend keyboard;
  const PlayedRound from_keys = PlayRound(keyboard, script.keys);
  const PlayedRound played = PlayRound(player, {});
  EXPECT_EQ(played.board, from_keys.board);
  // The same keys, but Enter where any key ('x' in the script) goes on.
  std::string expected = KeyBytes(script.keys);
  for (char& c : expected)
    if (c == 'x') c = '\n';
  EXPECT_EQ(played.recording, expected);
  HeadlessFrontend replay;
  EXPECT_EQ(PlayRound(replay, ReadKeyScript(played.recording).keys).board, from_keys.board);
  return from_keys.board;
}

}  // namespace wren::test
