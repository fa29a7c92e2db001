/*
 * Maps SDL's key events onto the PC keyboard's names. A scan code is looked up in one table and
 * the modifier bits are reduced to four flags, then the functions of platform/pc_keyboard.h decide
 * what the key is. Only the window's own volume keys are told here from SDL's key codes instead.
 */
#include "frontends/window/sdl_keys.h"

#include "platform/pc_keyboard.h"

namespace wren {

namespace {

struct Named {
  SDL_Scancode scancode;
  PcKey key;
};

// A scan code missing from this table gives no PcKey, so KeyWithoutText, AimingKeyAt and
// IsFullScreenKey all ignore it.
constexpr Named kNames[] = {
    {SDL_SCANCODE_RETURN, PcKey::kEnter},
    {SDL_SCANCODE_KP_ENTER, PcKey::kKeypadEnter},
    {SDL_SCANCODE_BACKSPACE, PcKey::kBackspace},
    {SDL_SCANCODE_ESCAPE, PcKey::kEscape},
    {SDL_SCANCODE_TAB, PcKey::kTab},
    {SDL_SCANCODE_HOME, PcKey::kHome},
    {SDL_SCANCODE_UP, PcKey::kUp},
    {SDL_SCANCODE_PAGEUP, PcKey::kPageUp},
    {SDL_SCANCODE_LEFT, PcKey::kLeft},
    {SDL_SCANCODE_RIGHT, PcKey::kRight},
    {SDL_SCANCODE_END, PcKey::kEnd},
    {SDL_SCANCODE_DOWN, PcKey::kDown},
    {SDL_SCANCODE_PAGEDOWN, PcKey::kPageDown},
    {SDL_SCANCODE_INSERT, PcKey::kInsert},
    {SDL_SCANCODE_DELETE, PcKey::kDelete},
    {SDL_SCANCODE_KP_0, PcKey::kKeypad0},
    {SDL_SCANCODE_KP_1, PcKey::kKeypad1},
    {SDL_SCANCODE_KP_2, PcKey::kKeypad2},
    {SDL_SCANCODE_KP_3, PcKey::kKeypad3},
    {SDL_SCANCODE_KP_4, PcKey::kKeypad4},
    {SDL_SCANCODE_KP_5, PcKey::kKeypad5},
    {SDL_SCANCODE_KP_6, PcKey::kKeypad6},
    {SDL_SCANCODE_KP_7, PcKey::kKeypad7},
    {SDL_SCANCODE_KP_8, PcKey::kKeypad8},
    {SDL_SCANCODE_KP_9, PcKey::kKeypad9},
    {SDL_SCANCODE_KP_PERIOD, PcKey::kKeypadPeriod},
    {SDL_SCANCODE_F1, PcKey::kF1},
    {SDL_SCANCODE_F2, PcKey::kF2},
    {SDL_SCANCODE_F3, PcKey::kF3},
    {SDL_SCANCODE_F4, PcKey::kF4},
    {SDL_SCANCODE_F5, PcKey::kF5},
    {SDL_SCANCODE_F6, PcKey::kF6},
    {SDL_SCANCODE_F7, PcKey::kF7},
    {SDL_SCANCODE_F8, PcKey::kF8},
    {SDL_SCANCODE_F9, PcKey::kF9},
    {SDL_SCANCODE_F10, PcKey::kF10},
    {SDL_SCANCODE_F11, PcKey::kF11},
    {SDL_SCANCODE_F12, PcKey::kF12},
    {SDL_SCANCODE_1, PcKey::kDigit1},
    {SDL_SCANCODE_2, PcKey::kDigit2},
    {SDL_SCANCODE_3, PcKey::kDigit3},
    {SDL_SCANCODE_4, PcKey::kDigit4},
    {SDL_SCANCODE_5, PcKey::kDigit5},
    {SDL_SCANCODE_6, PcKey::kDigit6},
    {SDL_SCANCODE_7, PcKey::kDigit7},
    {SDL_SCANCODE_8, PcKey::kDigit8},
    {SDL_SCANCODE_9, PcKey::kDigit9},
    {SDL_SCANCODE_0, PcKey::kDigit0},
    {SDL_SCANCODE_COMMA, PcKey::kComma},
    {SDL_SCANCODE_PERIOD, PcKey::kPeriod},
};

// A linear search over the table; the first entry with the scan code wins.
std::optional<PcKey> Name(SDL_Scancode scancode) {
  for (const Named& n : kNames) {
    if (n.scancode == scancode) return n.key;
  }
  return std::nullopt;
}

KeyModifiers Modifiers(Uint16 mod) {
  // Shift, Ctrl or Alt on either side sets its flag; the fourth flag is Num Lock's state, not a
  // key held.
  return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0, (mod & KMOD_NUM) != 0};
}

}  // namespace

bool IsFullScreenKey(const SDL_Keysym& key) {
  const auto name = Name(key.scancode);
  return name && IsFullScreenKey(*name, Modifiers(key.mod));
}

WindowKey WindowKeyOf(const SDL_Keysym& key) {
  // Full screen is tested first, so Alt+Enter never reaches the Ctrl test below.
  if (IsFullScreenKey(key)) return WindowKey::FullScreen;
  // Print Screen goes by its scan code, whatever modifiers are held.
  if (key.scancode == SDL_SCANCODE_PRINTSCREEN) return WindowKey::Screenshot;
  // Only with Ctrl alone: Ctrl+Alt is AltGr on some systems, which types characters.
  if ((key.mod & KMOD_CTRL) && !(key.mod & (KMOD_ALT | KMOD_GUI))) {
    // The volume keys go by key code, not scan code, so minus and plus are found wherever the
    // layout puts them.
    switch (key.sym) {
      case SDLK_MINUS:
      case SDLK_KP_MINUS:
        return WindowKey::Quieter;
      case SDLK_PLUS:
      // Equals counts as plus, so Ctrl+= turns the volume up without Shift.
      case SDLK_EQUALS:
      case SDLK_KP_PLUS:
        return WindowKey::Louder;
      case SDLK_m:
        return WindowKey::Mute;
      default:
        break;
    }
  }
  return WindowKey::None;
}

std::optional<Key> KeyWithoutText(const SDL_Keysym& key) {
  const auto name = Name(key.scancode);
  if (!name) return std::nullopt;
  return KeyWithoutText(*name, Modifiers(key.mod));
}

std::optional<Key> AimingKeyAt(const SDL_Keysym& key) {
  // With Ctrl, Alt or the system key it is a shortcut, not the game's.
  if (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return std::nullopt;
  const auto name = Name(key.scancode);
  // A key outside the table gives nothing even while aiming.
  return name ? AimingKeyAt(*name) : std::nullopt;
}

// The event's text is viewed as it is and handed to the string_view overload.
void TextKeys(const char* utf8, std::deque<Key>& keys) {
  TextKeys(std::string_view(utf8), keys);
}

}  // namespace wren
