// Hole files: any bytes either load as a hole that can be played, or end the game with a message
// naming the file and the line. A hole that loads is then played with one stroke the input chooses,
// which must end without leaving the grid.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>

#include "course/hole_file.h"
#include "fuzz_support.h"
#include "host/disk_file_store.h"
#include "platform/failure.h"
#include "play/ball_motion.h"
#include "play/shot_entry.h"
#include "shell/title_screen.h"
#include "support/watched_frontend.h"

namespace {

bool OnField(float v) {
  return v >= 1 && v <= 39;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  wren::fuzz::AnswerHelp(
      *argc, *argv, "Plays any bytes as a hole file: it loads and takes a stroke, or ends with a message.");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wren;
  FuzzedDataProvider input(data, size);
  const int direction = input.ConsumeIntegralInRange(1, 16);
  const int strength = input.ConsumeIntegralInRange(1, 10);
  // A draw of random(), which is below 1.
  const float tee_draw = static_cast<float>(input.ConsumeIntegral<uint16_t>()) / 65536.0f;
  fuzz::WorkDir().Write("HOLE1.DAT", input.ConsumeRemainingBytesAsString());

  test::WatchedFrontend frontend;
  DiskFileStore console_files;
  Console console(frontend, console_files);
  console.SetWorkingDirectory(fuzz::WorkDir().path());
  frontend.Watch(console);
  Game g(console);
  g.BallSprite = kBallSprite;
  g.BlankSprite = kBlankSprite;
  g.PlayerIndex = 1;
  g.HoleNumber = 1;
  console.SelectDisplay(DisplayKind::Course);
  g.HoleFileName = "HOLE1.DAT";
  try {
    ReadHoleFile(g);
  } catch (const GameFailure& failure) {
    fuzz::Expect(std::string(failure.what()).starts_with("HOLE1.DAT"),
                 "a failure that does not name the hole file");
    fuzz::Expect(!console.file().IsOpen(), "the hole file was left open");
    return 0;
  }
  fuzz::Expect(OnField(g.HeaderCupX) && OnField(g.HeaderCupY), "a cup off the field was taken");
  g.CupX = g.HeaderCupX;
  g.CupY = g.HeaderCupY;
  g.CurrentPar = g.HeaderPar;
  g.BallX = static_cast<float>(std::floor(tee_draw * g.TeeWidth)) + g.TeeLeft;
  g.BallY = g.TeeRow;
  fuzz::Expect(OnField(g.BallX) && OnField(g.BallY), "a tee off the field was taken");
  g.TeeBallX = g.BallX;
  g.TeeBallY = g.BallY;

  const PutterPlace& place = PutterOffsetTable[direction];
  g.MoveX = place.move_x;
  g.MoveY = place.move_y;
  g.ShotPower = 13.0f * static_cast<float>(strength);
  g.HalfStepX = g.HalfStepY = g.BounceCount = 0;
  try {
    MoveBall(g);
  } catch (const test::GameFault& fault) {
    fuzz::Fault(fault.what);
  }
  fuzz::Expect(OnField(g.BallX) && OnField(g.BallY), "the stroke ended off the field");
  return 0;
}
