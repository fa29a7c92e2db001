// The window's gamepads, read through SDL from pads attached inside the test as SDL's virtual
// joysticks: one SDL has a mapping for, a plain joystick, and a plain joystick given a mapping by
// SDL_GAMECONTROLLERCONFIG; each plugged in after the game started, pressed and pulled out.
#ifdef WREN_HAVE_WINDOW
#include "frontends/window/sdl_pads.h"

#include <gtest/gtest.h>

#include <string>

#include "support/environment.h"

namespace wren {
namespace {

class SdlPadsTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void TearDown() override {
    if (joystick_) SDL_JoystickClose(joystick_);
    pads_.reset();
    SDL_Quit();
  }

  void Start() { pads_ = std::make_unique<SdlPads>(); }

  // Plugs in a virtual pad; `controller`: one SDL maps as a game controller.
  void Attach(bool controller) {
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
    pad.naxes = 6;
    pad.nbuttons = 15;
    pad.nhats = 1;
    pad.name = "Wren test pad";
    device_ = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(device_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(device_);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    Read();
  }
  void Detach() {
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    SDL_JoystickDetachVirtual(device_);
    Read();
  }

  // The pads read and their events handed over, as the window does.
  void Read() {
    pads_->Read();
    SDL_Event event;
    while (SDL_PollEvent(&event)) pads_->Handle(event, player_, now_ += 0.01);
  }
  void Button(int number, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, number, down ? SDL_PRESSED : SDL_RELEASED);
    Read();
  }
  void Tap(int number) {
    Button(number, true);
    Button(number, false);
  }
  void Axis(int number, int value) {
    SDL_JoystickSetVirtualAxis(joystick_, number, static_cast<Sint16>(value));
    Read();
  }
  void Hat(Uint8 value) {
    SDL_JoystickSetVirtualHat(joystick_, 0, value);
    Read();
  }
  std::string Typed() {
    std::deque<Key> keys;
    player_.TakeKeys(keys);
    std::string text;
    for (const Key& k : keys) text += k.character == kEnter ? '>' : static_cast<char>(k.character);
    return text;
  }

  std::unique_ptr<SdlPads> pads_;
  PadPlayer player_;
  double now_ = 0;
  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(SdlPadsTest, APadSdlKnowsPluggedInDuringTheGame) {
  Start();
  ASSERT_TRUE(pads_->started());
  EXPECT_EQ(pads_->ReadInterval(), SdlPads::kLookSeconds);
  Attach(true);
  EXPECT_EQ(pads_->ReadInterval(), SdlPads::kReadSeconds);
  player_.Await(KeyWait::Aim());
  // SDL's virtual controller numbers its buttons as SDL numbers a controller's.
  Tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  Tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(Typed(), ",.5");
  Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  // A trigger pressed all the way, or resting half-way, is nothing.
  Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16000);
  EXPECT_EQ(Typed(), ",");
  EXPECT_TRUE(player_.overlay().shown);
  Detach();
  EXPECT_FALSE(player_.overlay().shown);
  EXPECT_EQ(pads_->ReadInterval(), SdlPads::kLookSeconds);
}

TEST_F(SdlPadsTest, APlainJoystickByItsButtonsNumbersHatAndFirstAxes) {
  Start();
  Attach(false);
  player_.Await(KeyWait::AnyKey());
  Tap(0);
  Tap(9);  // Start, let go
  Tap(5);  // a shoulder: nothing
  EXPECT_EQ(Typed(), ">>");
  player_.Await(KeyWait::Aim());
  Hat(SDL_HAT_LEFT);
  Hat(SDL_HAT_CENTERED);
  Axis(0, 30000);
  Axis(0, 0);
  Axis(2, -32768);  // a third axis (a trigger at rest, say) is not read
  Button(8, true);  // Back: the boss screen, when let go
  Button(8, false);
  EXPECT_EQ(Typed(), ",. ");
}

TEST_F(SdlPadsTest, SdlGameControllerConfigGivesAJoystickItsMapping) {
  // The plain joystick's identity, as SDL makes it from its kind and name.
  Start();
  Attach(false);
  char guid[64];
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(device_), guid, sizeof guid);
  Detach();
  pads_.reset();
  SDL_Quit();

  // As the community's mapping databases write it: without the CRC of the name in its bytes 2 and 3.
  std::string identity = guid;
  identity.replace(4, 4, "0000");
  test::Environment environment;
  const std::string mapping =
      identity + ",Wren test pad,a:b3,b:b2,back:b1,start:b0,dpleft:h0.8,dpright:h0.2,";
  environment.Set("SDL_GAMECONTROLLERCONFIG", mapping.c_str());
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
  Start();
  Attach(false);
  ASSERT_TRUE(SDL_IsGameController(device_));
  player_.Await(KeyWait::Aim());
  Tap(3);  // a: strikes
  Tap(0);  // start alone: nothing while aiming
  Hat(SDL_HAT_RIGHT);
  Hat(SDL_HAT_CENTERED);
  EXPECT_EQ(Typed(), "5.");
}

}  // namespace
}  // namespace wren
#endif
