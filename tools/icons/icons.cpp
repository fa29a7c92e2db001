// Build-time generator of the program's icons (icon_scene.h), scaled to each icon size and written as
// PNG. Usage: wren-icons OUTDIR SIZE...
// Writes OUTDIR/SIZExSIZE/apps/wren-golf.png for each size.
#include <filesystem>
#include <iostream>
#include <string>

#include "../usage.h"
#include "host/dumps.h"
#include "icon_scene.h"

int main(int argc, char** argv) {
  constexpr const char* kUsage =
      "usage: wren-icons OUTDIR SIZE...\n"
      "Draws the game's icon at each size into OUTDIR/SIZExSIZE/apps/wren-golf.png.\n";
  if (const auto status = wren::AnswerUsage(argc, argv, argc >= 3, kUsage)) return *status;
  try {
    const wren::RgbImage scene = DrawPuttScene();
    for (int i = 2; i < argc; ++i) {
      const int size = std::stoi(argv[i]);
      const std::string dimensions = std::to_string(size) + "x" + std::to_string(size);
      const std::filesystem::path dir = std::filesystem::path(argv[1]) / dimensions / "apps";
      std::filesystem::create_directories(dir);
      wren::WritePngImage(ScaleIcon(scene, size), dir / "wren-golf.png");
    }
  } catch (const std::exception& failure) {
    std::cerr << "wren-icons: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
