/*
 * Runs the game's own hole file reader on bytes held in memory: they go into a memory file store
 * under `name`, a blind console with no frontend reads them, and the header and grid are copied
 * out of the Game.
 */
#include <string>

#include "course/hole_file.h"
#include "platform/console.h"
#include "platform/file_store.h"

namespace wren {

HoleFileContents ReadHoleBytes(std::string_view name, std::string_view bytes) {
  NoFrontend frontend;
  MemoryFileStore files;
  files.Replace(name, name, bytes);
  Console console(frontend, files);
  console.SetBlind(true);
  console.SetWorkingDirectory("");
  Game g(console);
  g.HoleFileName = std::string(name);
  // A GameFailure from a file the game cannot play is not caught here; it reaches the caller.
  ReadHoleFile(g);
  HoleFileContents contents;
  contents.grid = g.CourseGrid;
  contents.reference = g.HoleReference;
  contents.par = g.HeaderPar;
  contents.cup_x = g.HeaderCupX;
  contents.cup_y = g.HeaderCupY;
  contents.tee_width = g.TeeWidth;
  contents.tee_left = g.TeeLeft;
  contents.tee_row = g.TeeRow;
  return contents;
}

}  // namespace wren
