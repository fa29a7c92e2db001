/*
 * Writes the dump files of a Screen: text from each cell's byte converted from code page 437 to
 * UTF-8, a PNG from the RGB rendering encoded by libpng in memory, and the sound log line by line.
 * Each goes out through WriteWholeFile with its path as the name in failures.
 */
#include "host/dumps.h"

#include <png.h>

#include <string>
#include <vector>

#include "host/file_io.h"
#include "platform/cp437.h"
#include "platform/failure.h"
#include "platform/render.h"
#include "platform/visible_bytes.h"

namespace wren {

std::string ScreenText(const Screen& screen) {
  std::string text;
  for (int row = 1; row <= screen.rows(); ++row) {
    std::string line;
    for (int column = 1; column <= screen.columns(); ++column)
      line += static_cast<char>(screen.Char(row, column));
    // A row of all blanks gives npos, and npos + 1 wraps to 0, so the whole line is erased and an
    // empty line remains.
    line.erase(line.find_last_not_of(' ') + 1);
    text += Cp437ToUtf8(line) + "\n";
  }
  return text;
}

namespace {
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  WriteWholeFile(path, path.string(), bytes);
}

// libpng's write callback appends each chunk to the string handed to png_set_write_fn.
void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
// Nothing is buffered outside the string, so a flush has nothing to do.
void FlushNothing(png_structp) {}
}  // namespace

void WriteTextDump(const Screen& screen, const std::filesystem::path& path) {
  WriteFile(path, ScreenText(screen));
}

void WriteSoundDump(const std::vector<std::string>& log, const std::filesystem::path& path) {
  std::string bytes;
  // Each line ends with a newline, and an empty log gives an empty file.
  for (const auto& line : log) bytes += line + "\n";
  WriteFile(path, bytes);
}

void WritePngDump(const Screen& screen, const std::filesystem::path& path, const Palette& colours) {
  RgbImage image;
  RenderRgb(screen, image, colours);
  WritePngImage(image, path);
}

// The image is made in memory and written as a whole, so that writing it fails in one place.
void WritePngImage(const RgbImage& image, const std::filesystem::path& path) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports any later error by jumping back here, which frees its structures and throws.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw GameFailure(VisibleBytes(path.string()) + ": cannot be written: the image could not be made");
  }
  png_set_write_fn(png, &bytes, AppendPngBytes, FlushNothing);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(image.width) * 3);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint32_t rgb = image.pixels[static_cast<size_t>(y) * image.width + x];
      // The pixel 0x336699 becomes the bytes 0x33, 0x66, 0x99, red then green then blue.
      row[x * 3] = (rgb >> 16) & 0xFF;
      row[x * 3 + 1] = (rgb >> 8) & 0xFF;
      row[x * 3 + 2] = rgb & 0xFF;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  WriteFile(path, bytes);
}

}  // namespace wren
