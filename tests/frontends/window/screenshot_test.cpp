// Screenshots from the window: where they go, what they show, how they are named.
#ifdef WREN_HAVE_WINDOW
#include "frontends/window/screenshot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>

#include "platform/failure.h"
#include "support/harness.h"

namespace wren {
namespace {

using test::TempDir;

// Looks names up in the map and gives nullptr for any name it lacks, so ScreenshotFolder can tell
// a variable that is unset from one set to an empty string.
std::filesystem::path FolderWith(const std::map<std::string, std::string>& variables) {
  return ScreenshotFolder([&](const char* name) -> const char* {
    const auto found = variables.find(name);
    return found == variables.end() ? nullptr : found->second.c_str();
  });
}

// XDG_PICTURES_DIR wins when it holds a path; otherwise the folder is Pictures under HOME. Either
// way "wren-golf" is added.
TEST(Screenshot, GoesToThePicturesFolderTheDesktopNamesElseToPicturesAtHome) {
  EXPECT_EQ(FolderWith({{"XDG_PICTURES_DIR", "/data/Bilder"}, {"HOME", "/home/ann"}}),
            "/data/Bilder/wren-golf");
  EXPECT_EQ(FolderWith({{"HOME", "/home/ann"}}), "/home/ann/Pictures/wren-golf");
  // An empty XDG_PICTURES_DIR counts as unset and falls back to HOME.
  EXPECT_EQ(FolderWith({{"XDG_PICTURES_DIR", ""}, {"HOME", "/home/ann"}}), "/home/ann/Pictures/wren-golf");
}

// The width and height a PNG file's header gives.
std::pair<uint32_t, uint32_t> PngSize(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Zeroed, so a file shorter than 24 bytes fails the signature check instead of reading garbage.
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  // The first 8 bytes are the PNG signature; anything else gives {0, 0}, which no expected size
  // matches.
  if (std::memcmp(header, "\x89PNG\r\n\x1a\n", 8) != 0) return {0, 0};
  // PNG stores numbers big-endian: the four bytes from `at` are joined most significant first.
  const auto word = [&](int at) {
    return static_cast<uint32_t>(header[at]) << 24 | header[at + 1] << 16 | header[at + 2] << 8 |
           header[at + 3];
  };
  // The IHDR chunk follows the signature, with its length and type in bytes 8 to 15, so the width
  // is at byte 16 and the height at byte 20.
  return {word(16), word(20)};
}

TEST(Screenshot, SavesADatedPngOfEveryDisplayAtFourByThreeIntoAFolderMadeForIt) {
  TempDir dir;
  // This folder does not exist yet: SaveScreenshot has to make it, parents included.
  const std::filesystem::path folder = dir.path() / "Pictures" / "wren-golf";
  // One fixed time for all three saves, so their stamps are the same and the numbering is
  // exercised.
  const std::time_t when = 1700000000;
  std::vector<std::filesystem::path> saved;
  for (DisplayKind kind : {DisplayKind::Title, DisplayKind::Text, DisplayKind::Course}) {
    Screen screen(kind);
    saved.push_back(SaveScreenshot(screen, folder, when));
    EXPECT_EQ(PngSize(saved.back()), std::make_pair(1280u, 960u));
  }
  // Taken within one second: the later ones are numbered, none is overwritten.
  const std::string stamp = saved[0].stem().string();
  // rfind with start 0 is a prefix test: the stem must begin with the name and a year from "20".
  EXPECT_EQ(stamp.rfind("wren-golf-20", 0), 0u) << stamp;
  // The first shot has no suffix. The second of that second is "-2" and the third is "-3".
  EXPECT_EQ(saved[1].stem().string(), stamp + "-2");
  EXPECT_EQ(saved[2].stem().string(), stamp + "-3");
}

// The whole course is filled with colour 1 and a cursor is shown. If the cursor were drawn, or
// bars were added, the two pictures or the corner pixels would differ.
TEST(Screenshot, ShowsTheDisplayWithoutTheCursorAndWithoutBars) {
  Screen screen(DisplayKind::Course);
  screen.FilledBox(0, 0, 319, 199, 1);
  screen.ShowCursor({25, 1});
  const RgbImage shot = ScreenshotPicture(screen);
  screen.HideCursor();
  EXPECT_EQ(shot.pixels, ScreenshotPicture(screen).pixels);
  // The green reaches the very corners: the picture fills the screenshot.
  EXPECT_EQ(shot.pixels.front(), palette::kCourse[1]);
  EXPECT_EQ(shot.pixels.back(), palette::kCourse[1]);
}

TEST(Screenshot, AFolderThatCannotBeMadeIsAFailureThatSaysWhere) {
  TempDir dir;
  dir.Write("file", "not a folder");
  try {
    // "file" is a regular file, so no folder can be made beneath it. The failure must name the
    // path it could not make.
    SaveScreenshot(Screen(DisplayKind::Text), dir.path() / "file" / "wren-golf", 0);
    FAIL() << "saved into a file";
  } catch (const GameFailure& failure) {
    EXPECT_NE(std::string(failure.what()).find("file/wren-golf"), std::string::npos) << failure.what();
  }
}

}  // namespace
}  // namespace wren
#endif
