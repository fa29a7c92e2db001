// What a run leaves behind for the tests and for players who want a picture: the active display's
// characters as UTF-8 text, the display as a PNG image, and the sound requests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/screen.h"

namespace wren {

// 25 lines, each the row's characters with its trailing blanks removed.
std::string ScreenText(const Screen& screen);
// Each throws GameFailure when the file cannot be written.
void WriteTextDump(const Screen& screen, const std::filesystem::path& path);
void WritePngDump(const Screen& screen, const std::filesystem::path& path,
                  const Palette& colours = kClassicPalette);
void WritePngImage(const RgbImage& image, const std::filesystem::path& path);
void WriteSoundDump(const std::vector<std::string>& log, const std::filesystem::path& path);

}  // namespace wren
