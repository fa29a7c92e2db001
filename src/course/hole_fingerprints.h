// Which hole files a game was played on, as a recording's header keeps it (key_script.h): a
// replay on other hole files would play another game, so it is refused before it starts.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/file_store.h"
#include "platform/key_script.h"

namespace wren {

// The fingerprints of the game's hole files, HOLE1.DAT to HOLE36.DAT, in `directory` of `files`.
// A file that is not there, or that cannot be read (the game would refuse it too), has none.
HoleFingerprints FingerprintHoleFiles(FileStore& files, const std::filesystem::path& directory);

// The number of the first hole file whose fingerprint is not what the recording holds, or nothing
// when all of them are. Hole files beyond the recording's list are not compared.
std::optional<int> FirstDifferentHole(const HoleFingerprints& recorded, const HoleFingerprints& now);

}  // namespace wren
