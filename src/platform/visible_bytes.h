// Bytes from a file or the command line as a message shows them.
#pragma once

#include <string>
#include <string_view>

namespace wren {

// Printable ASCII as it stands; every other byte written out as "\0", "\t", "\n", "\r" or "\x1b",
// and a backslash as "\\". A message quoting a bad file is then never cut short by a NUL, and never
// sends a terminal the escape sequences the file holds.
std::string VisibleBytes(std::string_view bytes);

}  // namespace wren
