// Which frontend presents the console: the one asked for, or the best one this machine offers.
#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "platform/frontend.h"

namespace wren {

// nullptr with a one-line reason in `error` when no frontend can be had.
std::unique_ptr<Frontend> ChooseFrontend(const Options& options, std::string& error);

}  // namespace wren
