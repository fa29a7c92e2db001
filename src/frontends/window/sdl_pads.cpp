/*
 * Turns SDL's pad events into calls on the PadPlayer. Each pad is opened when it is added: as a
 * GameController when SDL has a mapping for it, else as a plain joystick. It is kept in open_
 * under its instance id until it is removed. Handle sorts events by kind: controller buttons and
 * the left stick go by SDL's positional names, and a plain joystick's buttons go through
 * FallbackButton, its first hat is the D-pad and its axes 0 and 1 are the left stick. The
 * constructor turns SDL's own updating off, so the pad events arrive only once Read has been
 * called.
 */
#include "frontends/window/sdl_pads.h"

#include <optional>

namespace wren {

namespace {

// Other controller buttons (paddles, touchpad, misc) give nothing, and their events are dropped.
std::optional<PadButton> ControllerButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::Right;
    default:
      return std::nullopt;
  }
}

// The pad's type as SDL reports it picks the labels; for any other type, unknown included, the
// name decides, and a pad without a name is given an empty one.
PadLabels LabelsOf(SDL_GameController* controller) {
  switch (SDL_GameControllerGetType(controller)) {
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
      return PadLabels::PlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
      return PadLabels::Nintendo;
    default: {
      const char* name = SDL_GameControllerName(controller);
      return PadLabelsOfName(name ? name : "");
    }
  }
}

// The hat of a plain joystick as the D-pad's four buttons.
void Hat(int pad, Uint8 value, PadPlayer& player, double now) {
  // All four are set on every hat event, so a diagonal presses two buttons, the centre releases
  // all four, and the player also hears of releases of buttons that were not held.
  player.Button(pad, PadButton::Up, (value & SDL_HAT_UP) != 0, now);
  player.Button(pad, PadButton::Down, (value & SDL_HAT_DOWN) != 0, now);
  player.Button(pad, PadButton::Left, (value & SDL_HAT_LEFT) != 0, now);
  player.Button(pad, PadButton::Right, (value & SDL_HAT_RIGHT) != 0, now);
}

}  // namespace

SdlPads::SdlPads() {
  // The south button is A whatever the pad prints on it, as the overlay names it.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  // Read() reads the pads; SDL reading them itself would wake a waiting game a thousand times a second.
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  // SDL_InitSubSystem returns 0 on success; on failure started_ stays false, Read does nothing and
  // the destructor does not quit the subsystem.
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlPads::~SdlPads() {
  // Each entry holds one of the two handles and leaves the other null.
  for (auto& [id, opened] : open_) {
    if (opened.controller) SDL_GameControllerClose(opened.controller);
    if (opened.joystick) SDL_JoystickClose(opened.joystick);
  }
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlPads::Read() {
  if (started_) SDL_GameControllerUpdate();
}

void SdlPads::Open(int device, PadPlayer& player, double now) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
  // A negative id is SDL's failure. A pad already open is not opened twice, which matters because
  // a mapped pad's arrival comes as two events.
  if (id < 0 || open_.count(id)) return;
  Opened opened;
  // Where the stick rests as the pad comes: SDL tells of its axes only when they move.
  int x = 0, y = 0;
  if (SDL_IsGameController(device)) {
    opened.controller = SDL_GameControllerOpen(device);
    // A pad that fails to open is not recorded, and a later added event may try it again.
    if (!opened.controller) return;
    player.SetLabels(id, LabelsOf(opened.controller));
    x = SDL_GameControllerGetAxis(opened.controller, SDL_CONTROLLER_AXIS_LEFTX);
    y = SDL_GameControllerGetAxis(opened.controller, SDL_CONTROLLER_AXIS_LEFTY);
  } else {
    opened.joystick = SDL_JoystickOpen(device);
    if (!opened.joystick) return;
    const char* name = SDL_JoystickName(opened.joystick);
    player.SetLabels(id, PadLabelsOfName(name ? name : ""));
    // A plain joystick's axes 0 and 1 are taken as its left stick, as Handle takes them.
    x = SDL_JoystickGetAxis(opened.joystick, 0);
    y = SDL_JoystickGetAxis(opened.joystick, 1);
  }
  // The pad is recorded before its resting stick is reported, so the player hears of its axes only
  // for a pad that is open.
  open_[id] = opened;
  player.Axis(id, PadAxis::LeftX, x, now);
  player.Axis(id, PadAxis::LeftY, y, now);
}

void SdlPads::Close(SDL_JoystickID id, PadPlayer& player) {
  const auto it = open_.find(id);
  if (it == open_.end()) return;
  if (it->second.controller) SDL_GameControllerClose(it->second.controller);
  if (it->second.joystick) SDL_JoystickClose(it->second.joystick);
  // The entry is erased before the player is told; a removal for an id never opened changes
  // nothing.
  open_.erase(it);
  player.Removed(id);
}

bool SdlPads::IsController(SDL_JoystickID id) const {
  const auto it = open_.find(id);
  return it != open_.end() && it->second.controller;
}

bool SdlPads::Handle(const SDL_Event& event, PadPlayer& player, double now) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_JOYDEVICEADDED:
      // A pad SDL has a mapping for comes both ways; it is opened as a controller either way.
      Open(event.cdevice.which, player, now);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_JOYDEVICEREMOVED:
      Close(event.cdevice.which, player);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // A button without a PadButton is dropped, but the event still counts as handled.
      if (const auto button = ControllerButton(event.cbutton.button))
        player.Button(event.cbutton.which, *button, event.type == SDL_CONTROLLERBUTTONDOWN, now);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      // Only the left stick is read; the right stick's and the triggers' motions are dropped.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        player.Axis(event.caxis.which, PadAxis::LeftX, event.caxis.value, now);
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        player.Axis(event.caxis.which, PadAxis::LeftY, event.caxis.value, now);
      return true;
    // A controller's joystick events come too: only a plain joystick's are read.
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      // A pad opened as a controller also sends joystick events that repeat its controller events,
      // and they are skipped; the events of a pad never opened are ignored as well.
      if (IsController(event.jbutton.which) || !open_.count(event.jbutton.which)) return true;
      if (const auto button = FallbackButton(event.jbutton.button))
        player.Button(event.jbutton.which, *button, event.type == SDL_JOYBUTTONDOWN, now);
      return true;
    case SDL_JOYHATMOTION:
      // Only the first hat is read, and only for a plain joystick that is open.
      if (!IsController(event.jhat.which) && open_.count(event.jhat.which) && event.jhat.hat == 0)
        Hat(event.jhat.which, event.jhat.value, player, now);
      return true;
    case SDL_JOYAXISMOTION:
      // Axes past 1 are ignored, as are axes of controllers and of pads not open.
      if (IsController(event.jaxis.which) || !open_.count(event.jaxis.which) || event.jaxis.axis > 1)
        return true;
      player.Axis(event.jaxis.which, event.jaxis.axis == 0 ? PadAxis::LeftX : PadAxis::LeftY,
                  event.jaxis.value, now);
      return true;
    // Pad events the game has no use for are reported as handled, though nothing is read from
    // them.
    case SDL_JOYBALLMOTION:
    case SDL_JOYBATTERYUPDATED:
    case SDL_CONTROLLERTOUCHPADDOWN:
    case SDL_CONTROLLERTOUCHPADMOTION:
    case SDL_CONTROLLERTOUCHPADUP:
    case SDL_CONTROLLERSENSORUPDATE:
    case SDL_CONTROLLERDEVICEREMAPPED:
      return true;
    default:
      // Anything else is the caller's to handle.
      return false;
  }
}

}  // namespace wren
