// wren-golf --edit FILE: the course editor. The hole on the game's own course display, edited
// from the keyboard alone or with the mouse, with the verdict of the course checker's search kept
// up to date after every change.
//
// Keys: the arrow keys move the cursor (it starts on the cup); "w" walls or clears the cursor's
// cell; "c" puts the cup there; "t" puts the tee row's left end there, "[" and "]" narrow and widen
// the tee row; "+" (or "=") and "-" raise and lower the par; "u" undoes the last change, "r" redoes
// it; "s" saves; "p" plays the hole as it stands, back to the editor on "q"; "l" makes a link of
// the hole as it stands; "q" leaves, asking first when there are changes not saved (or the hole was
// never saved). The cursor follows the mouse over the grid; the left button walls cells and the
// right clears them; with Shift, a drag draws a straight run across, down or diagonal.
#pragma once

#include <filesystem>
#include <string>

#include "platform/console.h"
#include "sharing/hole_links.h"

namespace wren {

// What the "l" key needs: the page's address the link points at, and the compression of its bytes.
struct EditorLinks {
  std::string page;
  Compression compression;
};

// Edits `file` (a new hole when there is none) until "q". A file the game cannot read throws
// GameFailure. Whatever way the editor ends, its screen shows the verdict of the hole as it is.
void RunEditor(Console& console, const std::filesystem::path& file, const EditorLinks& links);

}  // namespace wren
