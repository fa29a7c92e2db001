// The editor's "p": the hole as it stands, played at once by one player with the real game's
// rules and screens, hole after hole from the tee, until "q".
#pragma once

#include "editor/edited_hole.h"
#include "platform/console.h"

namespace wren {

// Returns on "q" with the course display selected and cleared. A hole the game cannot load throws
// GameFailure. Whatever else ends the game (the window closed, the keys of a headless run used up)
// shows again at the next key the editor reads.
void PlayEditedHole(Console& console, const EditedHole& hole);

}  // namespace wren
