// Key scripts: a file in which each byte is one key as typed. A line end (LF, or CR LF) is the
// Enter key; a byte 0 and the byte after it are a key without a character and its scan code.
#pragma once

#include <string_view>
#include <vector>

#include "platform/key.h"

namespace wren {

std::vector<Key> ParseKeyScript(std::string_view bytes);

}  // namespace wren
