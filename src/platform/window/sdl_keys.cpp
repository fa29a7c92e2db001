/*
 * Maps SDL key events to the PC keyboard's keys. WindowKeyOf picks out the window's own commands
 * (full screen, screenshot, volume). KeyWithoutText turns keys that type nothing into control
 * characters or into the PC scan codes of the tables below, where Ctrl picks each entry's second
 * code. TextKeys turns typed UTF-8 into code page 437 characters, one key per byte.
 */
#include "platform/window/sdl_keys.h"

#include "platform/cp437.h"

namespace wren {

namespace {

// Scan codes of the PC keyboard's keys without a character, plain and with Ctrl.
struct Special {
  SDL_Scancode key;
  uint8_t plain;
  uint8_t ctrl;  // 0: the PC gave the plain code
};

constexpr Special kSpecials[] = {
    {SDL_SCANCODE_HOME, 71, 119},   {SDL_SCANCODE_UP, 72, 141},       {SDL_SCANCODE_PAGEUP, 73, 132},
    {SDL_SCANCODE_LEFT, 75, 115},   {SDL_SCANCODE_RIGHT, 77, 116},    {SDL_SCANCODE_END, 79, 117},
    {SDL_SCANCODE_DOWN, 80, 145},   {SDL_SCANCODE_PAGEDOWN, 81, 118}, {SDL_SCANCODE_INSERT, 82, 146},
    {SDL_SCANCODE_DELETE, 83, 147},
};

// The keypad with Num Lock off is the cursor block again.
constexpr Special kKeypad[] = {
    {SDL_SCANCODE_KP_7, 71, 119}, {SDL_SCANCODE_KP_8, 72, 141},      {SDL_SCANCODE_KP_9, 73, 132},
    {SDL_SCANCODE_KP_4, 75, 115}, {SDL_SCANCODE_KP_5, 76, 143},      {SDL_SCANCODE_KP_6, 77, 116},
    {SDL_SCANCODE_KP_1, 79, 117}, {SDL_SCANCODE_KP_2, 80, 145},      {SDL_SCANCODE_KP_3, 81, 118},
    {SDL_SCANCODE_KP_0, 82, 146}, {SDL_SCANCODE_KP_PERIOD, 83, 147},
};

std::optional<Key> FunctionKey(const SDL_Keysym& key) {
  const bool shift = key.mod & KMOD_SHIFT, ctrl = key.mod & KMOD_CTRL, alt = key.mod & KMOD_ALT;
  if (key.scancode >= SDL_SCANCODE_F1 && key.scancode <= SDL_SCANCODE_F10) {
    const int n = key.scancode - SDL_SCANCODE_F1;
    // Alt outranks Ctrl and Ctrl outranks Shift, so only one modifier counts: Shift+F3 gives n 2
    // and 84 + 2 = 86, and Ctrl+Shift+F3 gives 94 + 2 = 96.
    const int base = alt ? 104 : ctrl ? 94 : shift ? 84 : 59;
    return Key::Special(static_cast<uint8_t>(base + n));
  }
  // F11 has no code here because IsFullScreenKey takes it; F12 follows the same modifier order,
  // with codes two apart.
  if (key.scancode == SDL_SCANCODE_F12) return Key::Special(alt ? 140 : ctrl ? 138 : shift ? 136 : 134);
  return std::nullopt;
}

}  // namespace

bool IsFullScreenKey(const SDL_Keysym& key) {
  if (key.scancode == SDL_SCANCODE_F11) return true;
  const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
  return enter && (key.mod & KMOD_ALT);
}

WindowKey WindowKeyOf(const SDL_Keysym& key) {
  if (IsFullScreenKey(key)) return WindowKey::FullScreen;
  if (key.scancode == SDL_SCANCODE_PRINTSCREEN) return WindowKey::Screenshot;
  // Only with Ctrl alone: Ctrl+Alt is AltGr on some systems, which types characters.
  if ((key.mod & KMOD_CTRL) && !(key.mod & (KMOD_ALT | KMOD_GUI))) {
    switch (key.sym) {
      case SDLK_MINUS:
      case SDLK_KP_MINUS:
        return WindowKey::Quieter;
      case SDLK_PLUS:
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
  const bool ctrl = key.mod & KMOD_CTRL;
  switch (key.scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Char(kEnter);
    case SDL_SCANCODE_BACKSPACE:
      return Key::Char(kBackspace);
    case SDL_SCANCODE_ESCAPE:
      return Key::Char(kEscape);
    case SDL_SCANCODE_TAB:
      // Shift+Tab has no character and becomes scan code 15; plain Tab is character 9.
      return (key.mod & KMOD_SHIFT) ? Key::Special(15) : Key::Char(9);
    default:
      break;
  }
  for (const Special& s : kSpecials) {
    if (key.scancode == s.key) return Key::Special(ctrl ? s.ctrl : s.plain);
  }
  // With Num Lock on, the keypad keys match neither table and fall through to FunctionKey, which
  // returns nullopt for them.
  if (!(key.mod & KMOD_NUM)) {
    for (const Special& s : kKeypad) {
      if (key.scancode == s.key) return Key::Special(ctrl ? s.ctrl : s.plain);
    }
  }
  return FunctionKey(key);
}

void TextKeys(const char* utf8, std::deque<Key>& keys) {
  // Each byte of the converted text becomes one Char key; the cast keeps bytes above 127 as 128 to
  // 255 rather than negative.
  for (const char c : Utf8ToCp437(utf8)) keys.push_back(Key::Char(static_cast<uint8_t>(c)));
}

}  // namespace wren
