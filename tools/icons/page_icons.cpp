// The web page's icons (icon_scene.h), made at build time by the page's own build, run with node:
// written as PPM, which ppm_to_png.py makes PNG (the page's build has no libpng).
// Usage: wren-page-icons OUTDIR SIZE...  Writes OUTDIR/icon-SIZE.ppm for each size.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "../usage.h"
#include "icon_scene.h"

namespace {

void WritePpm(const wren::RgbImage& image, const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << image.width << " " << image.height << "\n255\n";
  for (const uint32_t pixel : image.pixels) {
    const char rgb[3] = {static_cast<char>(pixel >> 16 & 0xFF), static_cast<char>(pixel >> 8 & 0xFF),
                         static_cast<char>(pixel & 0xFF)};
    out.write(rgb, 3);
  }
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kUsage =
      "usage: wren-page-icons OUTDIR SIZE...\n"
      "Draws the game's icon at each size into OUTDIR/icon-SIZE.ppm.\n";
  if (const auto status = wren::AnswerUsage(argc, argv, argc >= 3, kUsage)) return *status;
  try {
    const wren::RgbImage scene = DrawPuttScene();
    std::filesystem::create_directories(argv[1]);
    for (int i = 2; i < argc; ++i) {
      const int size = std::stoi(argv[i]);
      WritePpm(ScaleIcon(scene, size),
               std::filesystem::path(argv[1]) / ("icon-" + std::to_string(size) + ".ppm"));
    }
  } catch (const std::exception& failure) {
    std::cerr << "wren-page-icons: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
