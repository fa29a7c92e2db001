#include "editor/play_edited_hole.h"

#include "course/course_grid.h"
#include "course/hole_file.h"
#include "editor/hole_files.h"
#include "editor/hole_text.h"
#include "platform/failure.h"
#include "platform/file_store.h"
#include "shell/round.h"
#include "shell/title_screen.h"

namespace wren {

namespace {

// The console plays from the files in `files` while the game runs, and from its own again
// whatever way the game ends.
class PlayingFrom {
 public:
  PlayingFrom(Console& console, FileStore& files)
      : console_(console), files_before_(console.files()), directory_before_(console.working_directory()) {
    console_.SetFileStore(files);
    console_.SetWorkingDirectory("");
  }
  ~PlayingFrom() {
    console_.SetFileStore(files_before_);
    console_.SetWorkingDirectory(directory_before_);
  }
  PlayingFrom(const PlayingFrom&) = delete;
  PlayingFrom& operator=(const PlayingFrom&) = delete;

 private:
  Console& console_;
  FileStore& files_before_;
  std::filesystem::path directory_before_;
};

}  // namespace

void PlayEditedHole(Console& console, const EditedHole& hole) {
  // The game loads its holes by number from its directory, and the boss screen reads the file
  // again: a copy of the hole as edited, saved or not, kept in memory, is that file.
  MemoryFileStore files;
  files.Replace("HOLE1.DAT", "HOLE1.DAT", HoleFileText(hole));
  PlayingFrom playing(console, files);

  Game g(console);
  g.BallSprite = kBallSprite;
  g.BlankSprite = kBlankSprite;
  g.SoundOn = 1;
  g.PlayerCount = 1;
  g.PlayerNames[1] = "PLAYER";
  g.HoleOrder[1] = 1;
  g.HoleNumber = 1;
  g.PlayerIndex = 1;
  try {
    for (;;) {
      console.SelectDisplay(DisplayKind::Course);
      LoadHole(g);
      PlayTurn(g);
      ClearCourseGrid(g);
    }
  } catch (const GameExit&) {
  }
  console.SelectDisplay(DisplayKind::Course);
}

}  // namespace wren
