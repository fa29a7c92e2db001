/*
 * Turns the console's display into a 1280 x 960 PNG. ScreenshotFolder picks where it goes, and
 * ScreenshotPicture renders the screen to RGB and scales it with the window's sharp scaler.
 * SaveScreenshot makes the folder, names the file after the local time and writes the picture
 * there.
 */
#include "frontends/window/screenshot.h"

#include <cstdlib>
#include <system_error>

#include "frontends/picture/sharp_scale.h"
#include "frontends/picture/window_layout.h"
#include "host/dumps.h"
#include "platform/failure.h"

namespace wren {

std::filesystem::path ScreenshotFolder(const std::function<const char*(const char*)>& environment) {
  const char* pictures = environment("XDG_PICTURES_DIR");
  // An empty XDG_PICTURES_DIR counts as unset, and so does an empty HOME, which falls back to the
  // working directory: with neither set the folder is ./Pictures/wren-golf.
  if (pictures && *pictures) return std::filesystem::path(pictures) / "wren-golf";
  const char* home = environment("HOME");
  return std::filesystem::path(home && *home ? home : ".") / "Pictures" / "wren-golf";
}

RgbImage ScreenshotPicture(const Screen& screen, const Palette& colours) {
  RgbImage picture;
  RenderRgb(screen, picture, colours);
  RgbImage shot;
  shot.width = kScreenshotWidth;
  shot.height = kScreenshotHeight;
  shot.pixels.resize(static_cast<size_t>(shot.width) * shot.height);
  // The destination's row stride is its width, so the pixels are packed row after row.
  SharpScaler().Scale(picture, FitFourByThree(shot.width, shot.height), shot.pixels.data(), shot.width,
                      shot.width, shot.height);
  return shot;
}

std::filesystem::path SaveScreenshot(const Screen& screen, const std::filesystem::path& folder,
                                     std::time_t when, const Palette& colours) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // With an error_code, create_directories reports rather than throws, and a folder that already
  // exists is no error.
  if (error) throw GameFailure(folder.string() + ": cannot be made (" + error.message() + ")");
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  std::filesystem::path path = folder / ("wren-golf-" + std::string(stamp) + ".png");
  // A taken name gets -2, then -3 and so on; if exists itself fails it sets `error` and returns
  // false, so the name is used as it stands.
  for (int n = 2; std::filesystem::exists(path, error); ++n)
    path = folder / ("wren-golf-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
  WritePngImage(ScreenshotPicture(screen, colours), path);
  return path;
}

}  // namespace wren
