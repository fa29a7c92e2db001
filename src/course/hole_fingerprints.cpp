/*
 * Fingerprints each numbered hole file in a directory and compares such lists, so that a
 * recording's list can be checked against the hole files now present.
 */
#include "course/hole_fingerprints.h"

#include "course/hole_file.h"
#include "platform/failure.h"
#include "platform/fingerprint.h"
#include "state/game.h"

namespace wren {

HoleFingerprints FingerprintHoleFiles(FileStore& files, const std::filesystem::path& directory) {
  HoleFingerprints fingerprints;
  for (int number = 1; number <= kHoleFiles; ++number) {
    const std::string name = HoleFileNameOf(number);
    std::optional<std::string> bytes;
    // A file the store fails to read counts as absent, like a missing one, instead of ending the
    // fingerprinting.
    try {
      bytes = files.Read(directory / name, name);
    } catch (const GameFailure&) {
      bytes.reset();
    }
    fingerprints.push_back(bytes ? std::optional<uint64_t>(Fnv1a64(*bytes)) : std::nullopt);
  }
  return fingerprints;
}

std::optional<int> FirstDifferentHole(const HoleFingerprints& recorded, const HoleFingerprints& now) {
  for (size_t i = 0; i < recorded.size(); ++i) {
    // Positions past the end of the current list count as absent: a recorded fingerprint there
    // gives a difference, a recorded nothing matches.
    const std::optional<uint64_t> there = i < now.size() ? now[i] : std::nullopt;
    if (recorded[i] != there) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

}  // namespace wren
