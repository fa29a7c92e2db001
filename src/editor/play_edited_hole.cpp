#include "editor/play_edited_hole.h"

#include "course/course_grid.h"
#include "course/hole_file.h"
#include "editor/hole_files.h"
#include "editor/hole_text.h"
#include "platform/failure.h"
#include "platform/file_io.h"
#include "shell/round.h"
#include "shell/title_screen.h"

namespace wren {

namespace {

// The console plays from the directory of the hole's copy while the game runs, and from its own
// again whatever way the game ends.
class WorkingDirectory {
 public:
  WorkingDirectory(Console& console, const std::filesystem::path& directory)
      : console_(console), before_(console.working_directory()) {
    console_.SetWorkingDirectory(directory);
  }
  ~WorkingDirectory() { console_.SetWorkingDirectory(before_); }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  Console& console_;
  std::filesystem::path before_;
};

}  // namespace

void PlayEditedHole(Console& console, const EditedHole& hole) {
  // The game loads its holes by number from its directory, and the boss screen reads the file
  // again: a copy of the hole as edited, saved or not, is that file.
  PrivateDirectory directory;
  ReplaceFile(directory.path() / "HOLE1.DAT", "HOLE1.DAT", HoleFileText(hole));
  WorkingDirectory playing(console, directory.path());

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
