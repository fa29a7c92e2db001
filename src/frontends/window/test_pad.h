// A pad for the end-to-end tests, never a player's: when the environment variable WREN_TEST_PAD
// names a file, the window follows that file as lines are added to it, each a change of a pad
// attached inside this process as SDL's virtual joystick. The game reads it as it reads any pad
// (it is plugged in, pressed and pulled out through SDL), so a test plays with a pad on a machine
// that has none. Without the variable nothing of it exists.
//
//   attach controller | attach joystick   plug in a pad SDL has a mapping for, or a plain joystick
//   press NAME | release NAME             a button by SDL's name (a, b, back, start, dpup...) or number
//   axis NUMBER VALUE                     an axis, -32768..32767
//   hat NUMBER VALUE                      a hat, SDL's bits (1 up, 2 right, 4 down, 8 left)
//   detach                                pull it out
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace wren {

class TestPad {
 public:
  static constexpr const char* kVariable = "WREN_TEST_PAD";

  // The test pad when the environment asks for one, else nullptr.
  static std::unique_ptr<TestPad> FromEnvironment();
  ~TestPad();

  // Carries out the next line added to the file, if there is one: one a call, so that SDL, which
  // reads the pad when the window reads its pads, sees every change (a press and its release
  // carried at once would never be seen). A line the pad cannot carry out is said on standard error.
  void Follow();

 private:
  explicit TestPad(std::string path) : path_(std::move(path)) {}
  void Carry(const std::string& line);
  void Detach();

  std::string path_;
  std::uintmax_t read_ = 0;  // bytes of the file carried out
  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace wren
