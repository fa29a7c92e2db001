// The terminal frontend: the console drawn with characters in an ncursesw terminal.
#pragma once

#include <memory>
#include <string>

#include "platform/frontend.h"
#include "platform/render.h"
#include "platform/square_wave.h"

namespace wren {

// A frontend on the controlling terminal, or nullptr with the reason in `error`. `volume` is the
// speaker's, 0..100; the course is shown in the terminal's colours nearest `colours`.
std::unique_ptr<Frontend> OpenTerminalFrontend(std::string& error, int volume = SquareWave::kDefaultVolume,
                                               const Palette& colours = kClassicPalette);

}  // namespace wren
