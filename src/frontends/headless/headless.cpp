#include "frontends/headless/headless.h"

#include <algorithm>

namespace wren {

void HeadlessFrontend::Sound(const Note& note) {
  // A note waits for the one still sounding, then starts; the game goes on while it sounds.
  now_ = std::max(now_, speaker_free_at_);
  speaker_free_at_ = now_ + note.sounding + note.silent;
}

}  // namespace wren
