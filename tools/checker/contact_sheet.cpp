/*
 * Draws each checked hole with the game's own loader and renderer into a tile, and pastes the
 * tiles three across onto one PNG per course. WriteContactSheets sorts the reports into the two
 * courses by hole number. WriteSheet sizes the sheet and places each tile. DrawHole builds a fresh
 * headless console and game for every hole, so nothing passes from one tile to the next except the
 * one tile buffer handed to RenderRgb.
 */
#include "contact_sheet.h"

#include <string>

#include "course/course_grid.h"
#include "course/hole_file.h"
#include "frontends/headless/headless.h"
#include "host/disk_file_store.h"
#include "host/dumps.h"
#include "platform/console.h"
#include "platform/failure.h"
#include "platform/render.h"
#include "state/game.h"

namespace wren {

namespace {

constexpr int kColumns = 3;            // holes across a sheet
constexpr int kTileWidth = 320;        // the course display's width
constexpr int kTileHeight = 160 + 16;  // the grid and two text rows under it
constexpr int kGap = 6;
constexpr uint32_t kPaper = 0x202020;

// Sets the game's plot position and colour fields, which PlotCell reads, then plots one cell.
void Plot(Game& g, int x, int y, float colour) {
  g.PlotX = static_cast<float>(x);
  g.PlotY = static_cast<float>(y);
  g.DrawColour = colour;
  PlotCell(g);
}

// The hole as the players see it when their turn starts, with every tee cell shown in the
// marker's colour, and its number, par and reference under it.
void DrawHole(const std::filesystem::path& directory, const HoleReport& report, int position,
              RgbImage& tile) {
  HeadlessFrontend frontend;
  DiskFileStore console_files;
  Console console(frontend, console_files);
  console.SetWorkingDirectory(directory);
  Game g(console);
  console.SelectDisplay(DisplayKind::Course);
  // The hole is loaded through the round's order table: slot 1 holds the file's number, and
  // HoleNumber 1 picks that slot.
  g.HoleOrder[1] = static_cast<int16_t>(report.number);
  g.HoleNumber = 1;
  try {
    LoadHole(g);
    for (const TeeResult& tee : report.tees) Plot(g, tee.x, tee.y, 2);
    // The cup is plotted after the tee cells, so it is drawn last where they meet.
    Plot(g, static_cast<int>(g.CupX), static_cast<int>(g.CupY), 1);
    console.Locate(21, 1);
    console.PrintText("HOLE #");
    console.PrintNumber(position);
    console.PrintText("  PAR ");
    console.PrintNumber(g.HeaderPar);
    console.PrintText(" REFERENCE #");
    console.PrintNumber(g.HoleReference);
  } catch (const GameFailure&) {
    console.Locate(21, 1);
    console.PrintText("HOLE #");
    console.PrintNumber(position);
    console.PrintText(" CANNOT BE READ");
  }
  console.Locate(22, 1);
  console.PrintText(g.HoleFileName);
  // Stroke counts are shown only for a hole that loaded and has a sure way from its best tee cell.
  if (report.valid && report.best != kNoWay) {
    console.PrintText("  FEWEST STROKES");
    console.PrintNumber(report.best);
    if (report.worst != report.best) {
      console.PrintText("TO");
      console.PrintNumber(report.worst);
    }
  }
  RenderRgb(console.screen(), tile);
}

void WriteSheet(const std::filesystem::path& directory, const std::filesystem::path& path,
                const std::vector<const HoleReport*>& holes) {
  // Rounds up, so four holes take two rows of three.
  const int rows = (static_cast<int>(holes.size()) + kColumns - 1) / kColumns;
  RgbImage sheet;
  // A gap sits before the first tile and after each one, so eighteen holes make a sheet of 6 + 3 ×
  // 326 = 984 by 6 + 6 × 182 = 1098 pixels.
  sheet.width = kGap + kColumns * (kTileWidth + kGap);
  sheet.height = kGap + rows * (kTileHeight + kGap);
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, kPaper);
  RgbImage tile;
  for (size_t i = 0; i < holes.size(); ++i) {
    // Holes are numbered within their course, so with kRoundHoles at 18, hole 20 is labelled 2.
    DrawHole(directory, *holes[i], (holes[i]->number - 1) % kRoundHoles + 1, tile);
    const int left = kGap + static_cast<int>(i % kColumns) * (kTileWidth + kGap);
    const int top = kGap + static_cast<int>(i / kColumns) * (kTileHeight + kGap);
    // Copying stops at the smaller of the tile slot and the rendered image, so a smaller render
    // leaves paper showing and a larger one is cropped.
    for (int y = 0; y < kTileHeight && y < tile.height; ++y) {
      for (int x = 0; x < kTileWidth && x < tile.width; ++x) {
        sheet.pixels[static_cast<size_t>(top + y) * sheet.width + left + x] =
            tile.pixels[static_cast<size_t>(y) * tile.width + x];
      }
    }
  }
  WritePngImage(sheet, path);
}

}  // namespace

void WriteContactSheets(const std::filesystem::path& directory, const std::filesystem::path& out,
                        const std::vector<HoleReport>& reports) {
  // Course 1 takes hole numbers 1 to kRoundHoles and course 2 the next kRoundHoles; a report
  // outside both ranges is on no sheet.
  for (int course = 1; course <= 2; ++course) {
    std::vector<const HoleReport*> holes;
    for (const HoleReport& report : reports) {
      if (report.number > kRoundHoles * (course - 1) && report.number <= kRoundHoles * course) {
        holes.push_back(&report);
      }
    }
    // A course with none of its holes among the reports writes no file.
    if (holes.empty()) continue;
    WriteSheet(directory, out / ("course" + std::to_string(course) + ".png"), holes);
  }
}

}  // namespace wren
