// The keys of a terminal as the PC keyboard would have typed them.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/key.h"

namespace wren {

// One result of curses' get_wch: a character, or with `function_key` one of curses' KEY_ codes.
// Enter and Backspace become their control characters, keys without a character their PC scan
// code; nullopt for what is no key at all (a character code page 437 lacks, a mouse event).
std::optional<Key> KeyOfTerminalInput(bool function_key, uint32_t code);

}  // namespace wren
