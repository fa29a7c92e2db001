// The terminal frontend: the console drawn with characters in an ncursesw terminal.
#pragma once

#include <memory>
#include <string>

#include "platform/frontend.h"

namespace wren {

// A frontend on the controlling terminal, or nullptr with the reason in `error`.
std::unique_ptr<Frontend> OpenTerminalFrontend(std::string& error);

}  // namespace wren
