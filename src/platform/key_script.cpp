/*
 * Reads and writes key scripts. Reading splits off a recording's optional header line, whose
 * fields fill a KeyScript, and turns the remaining bytes into keys. Writing produces one header
 * line and then each key's bytes. A faulty header is recorded in `fault` rather than thrown, so
 * the keys are parsed all the same and the caller decides what to do.
 */
#include "platform/key_script.h"

#include <charconv>
#include <optional>

#include "platform/fingerprint.h"

namespace wren {

namespace {

constexpr std::string_view kReplayMark = "#wren-golf-replay ";
constexpr char kNoFile = '-';
constexpr char kBetweenHoles = '.';

// Entries are separated by '.' and each is either "-" or sixteen hex digits; "-.000000000000000a"
// gives {none, 10}. Any other entry, including an empty one from "..", rejects the whole list.
std::optional<HoleFingerprints> HolesOfText(std::string_view text) {
  HoleFingerprints holes;
  for (;;) {
    const size_t end = text.find(kBetweenHoles);
    const std::string_view entry = text.substr(0, end);
    if (entry.size() == 1 && entry[0] == kNoFile) {
      holes.emplace_back();
    } else if (const std::optional<uint64_t> fingerprint = FingerprintOfText(entry)) {
      holes.push_back(fingerprint);
    } else {
      return std::nullopt;
    }
    if (end == std::string_view::npos) return holes;
    text.remove_prefix(end + 1);
  }
}

// The fields of a header line after its mark, each "name=value".
void ReadHeaderFields(std::string_view fields, KeyScript& script) {
  // Any header counts as format 1 until a format field says otherwise, so an old clock-only header
  // reads as format 1; a format field that is refused leaves it at 1.
  script.format = 1;
  while (!fields.empty()) {
    const size_t blank = fields.find(' ');
    const std::string_view field = fields.substr(0, blank);
    fields = blank == std::string_view::npos ? std::string_view() : fields.substr(blank + 1);
    const size_t equals = field.find('=');
    // A field without '=' is skipped, as is an empty field left by two blanks in a row; a name not
    // listed below is passed over too.
    if (equals == std::string_view::npos) continue;
    const std::string_view name = field.substr(0, equals), value = field.substr(equals + 1);
    if (name == "clock") {
      script.clock = std::string(value);
    } else if (name == "format") {
      int format = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), format);
      if (error != std::errc() || end != value.data() + value.size() || format < 1) {
        // A later faulty field overwrites this message, so the last fault found is the one kept.
        script.fault = "its header's format is not a version number";
      } else if (format > kReplayFormat) {
        script.fault =
            "it was recorded by a newer version of the game (format " + std::to_string(format) + ")";
      } else {
        script.format = format;
      }
    } else if (name == "holes") {
      script.holes = HolesOfText(value);
      if (!script.holes) script.fault = "its header's list of hole files does not read";
    }
  }
}

}  // namespace

std::vector<Key> ParseKeyScript(std::string_view bytes) {
  std::vector<Key> keys;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<uint8_t>(bytes[i]);
    // CR LF makes one Enter, and a lone CR is an Enter too.
    if (byte == '\r') {
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      keys.push_back(Key::Char(kEnter));
    } else if (byte == '\n') {
      keys.push_back(Key::Char(kEnter));
    } else if (byte == 0) {
      // A 0 as the last byte has no scan code after it and becomes a special key with scan 0.
      const uint8_t scan = i + 1 < bytes.size() ? static_cast<uint8_t>(bytes[++i]) : 0;
      keys.push_back(Key::Special(scan));
    } else {
      keys.push_back(Key::Char(byte));
    }
  }
  return keys;
}

KeyScript ReadKeyScript(std::string_view bytes) {
  KeyScript script;
  // The header is recognized only when the bytes begin with the mark, its trailing blank included;
  // otherwise every byte is a key.
  if (bytes.starts_with(kReplayMark)) {
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // The CR of a CR LF line end is stripped, so the last field's value does not carry it.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ReadHeaderFields(line.substr(kReplayMark.size()), script);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
  }
  script.keys = ParseKeyScript(bytes);
  return script;
}

std::string ReplayHeader(const std::string& clock, const std::optional<HoleFingerprints>& holes) {
  std::string header =
      std::string(kReplayMark) + "format=" + std::to_string(kReplayFormat) + " clock=" + clock;
  // An absent or empty list writes no holes field, and so it reads back as no list at all.
  if (holes && !holes->empty()) {
    header += " holes=";
    for (size_t i = 0; i < holes->size(); ++i) {
      if (i > 0) header += kBetweenHoles;
      const std::optional<uint64_t>& fingerprint = (*holes)[i];
      header += fingerprint ? FingerprintText(*fingerprint) : std::string(1, kNoFile);
    }
  }
  return header + "\n";
}

std::string KeyScriptBytes(const Key& key) {
  // This is the reverse of ParseKeyScript: a key without a character becomes byte 0 and its scan
  // code, and Enter is written as LF.
  if (key.character == 0) return std::string{'\0', static_cast<char>(key.scan)};
  if (key.character == kEnter) return "\n";
  return std::string(1, static_cast<char>(key.character));
}

}  // namespace wren
