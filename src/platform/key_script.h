// Key scripts: a file in which each byte is one key as typed. A line end (LF, or CR LF) is the
// Enter key; a byte 0 and the byte after it are a key without a character and its scan code.
//
// A recorded game is a key script whose first line is its header:
//
//   #wren-golf-replay format=2 clock=HH:MM:SS holes=F1.F2. ... .F36
//
// `format` is the header's version; `clock` the time of day that seeded the game's random numbers,
// so that playing the keys back replays the game; `holes` the fingerprint (fingerprint.h) of each
// hole file HOLE1.DAT, HOLE2.DAT, ... the game could read when it was recorded, "-" for one that
// was not there, so that a replay on other courses can be refused. Fields are separated by blanks,
// and a reader passes over a field it does not know. The first format's header holds only the
// clock ("#wren-golf-replay clock=HH:MM:SS"); such recordings still play. A key script written by
// hand needs no header: without one, its keys start at its first byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key.h"

namespace wren {

// The header's version this game writes, and the newest it reads.
constexpr int kReplayFormat = 2;

// The fingerprints of the hole files, HOLE1.DAT's first; nothing where there was no file.
using HoleFingerprints = std::vector<std::optional<uint64_t>>;

std::vector<Key> ParseKeyScript(std::string_view bytes);

struct KeyScript {
  std::vector<Key> keys;
  int format = 0;                    // 0: no header
  std::optional<std::string> clock;  // from a recording's header
  std::optional<HoleFingerprints> holes;
  std::string fault;  // why the header cannot be used, or ""
};

KeyScript ReadKeyScript(std::string_view bytes);

// The first line of a recording, line end included, and one key as a script has it.
std::string ReplayHeader(const std::string& clock,
                         const std::optional<HoleFingerprints>& holes = std::nullopt);
std::string KeyScriptBytes(const Key& key);

}  // namespace wren
