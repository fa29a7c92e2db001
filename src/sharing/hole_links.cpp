/*
 * Turns hole files into link fragments and back. HoleFragment compresses one file's bytes;
 * CourseFragment first packs a format byte and then, for each hole, its length and its bytes, and
 * compresses the lot; both write the result in base64url after their key. ReadFragment undoes this
 * in order: it checks the key, the size and the base64url, expands with a byte limit, unpacks a
 * course, and passes every hole through ReadHoleBytes. Each refusal along the way, including a
 * GameFailure from the reader, comes back as a plain message instead of an exception.
 */
#include "sharing/hole_links.h"

#include <cstdint>

#include "course/hole_file.h"
#include "platform/failure.h"
#include "sharing/base64url.h"

namespace wren {

namespace {

constexpr std::string_view kHoleKey = "hole=";
constexpr std::string_view kCourseKey = "course=";
// The first byte of a course's packed bytes: the layout of what follows, so that a later one can be
// told apart.
constexpr char kCourseFormat = 1;
// Longer fragments are not read at all: a link of the game is at most kLongestLink long.
constexpr size_t kLongestFragment = 65536;

// A hole file's length as the course's bytes hold it: seven bits a byte, low bits first, the top
// bit set on every byte but the last.
void AppendLength(std::string& bytes, size_t length) {
  // Example: 300 is written as two bytes. The first is 300 & 0x7F = 0x2C with the top bit set
  // (0xAC), because 300 >> 7 = 2 is still left. Then 0x02 follows, without the top bit. The
  // do-while writes one byte, 0x00, for a length of 0, so an empty hole still takes a byte.
  do {
    const auto low = static_cast<uint8_t>(length & 0x7F);
    length >>= 7;
    bytes += static_cast<char>(length ? low | 0x80 : low);
  } while (length);
}

std::optional<size_t> ReadLength(std::string_view bytes, size_t& at) {
  size_t length = 0;
  // At most four bytes are read (shifts 0, 7, 14 and 21), so lengths up to 2^28 - 1 decode. A
  // fifth continuation byte, or running off the end, gives nothing. `at` moves past every byte
  // read, even when nothing is returned.
  for (int shift = 0; shift < 28; shift += 7) {
    if (at >= bytes.size()) return std::nullopt;
    const auto byte = static_cast<uint8_t>(bytes[at++]);
    length |= static_cast<size_t>(byte & 0x7F) << shift;
    if (!(byte & 0x80)) return length;
  }
  return std::nullopt;
}

std::string Pack(std::string_view bytes, const Compression& compression) {
  return Base64UrlEncode(compression.compress(bytes));
}

}  // namespace

std::string HoleFragment(std::string_view hole, const Compression& compression) {
  return std::string(kHoleKey) + Pack(hole, compression);
}

std::string CourseFragment(const std::vector<std::string>& holes, const Compression& compression) {
  // No hole count is written: the reader counts the holes by reaching the end of the bytes.
  std::string bytes(1, kCourseFormat);
  for (const std::string& hole : holes) {
    AppendLength(bytes, hole.size());
    bytes += hole;
  }
  return std::string(kCourseKey) + Pack(bytes, compression);
}

std::string LinkTo(std::string_view page, std::string_view fragment) {
  // find gives npos when there is no '#', and substr(0, npos) keeps the whole page. When there is
  // one, it and everything after it are replaced.
  const size_t hash = page.find('#');
  return std::string(page.substr(0, hash)) + "#" + std::string(fragment);
}

std::variant<LinkedHoles, std::string> ReadFragment(std::string_view fragment,
                                                    const Compression& compression) {
  LinkedHoles linked;
  std::string_view packed;
  if (fragment.starts_with(kHoleKey)) {
    packed = fragment.substr(kHoleKey.size());
  } else if (fragment.starts_with(kCourseKey)) {
    linked.course = true;
    packed = fragment.substr(kCourseKey.size());
  } else {
    return std::string("This address holds no hole and no course of the game.");
  }
  const char* what = linked.course ? "course" : "hole";
  // Tested before the size and the decoding, so "hole=" alone gets its own message.
  if (packed.empty()) return "The " + std::string(what) + " link is empty: copy the whole of it.";
  if (fragment.size() > kLongestFragment) {
    return "The " + std::string(what) + " link is far too long to be one the game made.";
  }
  const std::optional<std::string> compressed = Base64UrlDecode(packed);
  if (!compressed) {
    return "The " + std::string(what) +
           " link is damaged: it holds characters, or ends in a way, that no link of "
           "the game does.";
  }
  // A course expands to at most its format byte plus, for each of the 18 holes, kLongestLinkedHole
  // bytes and up to three length bytes (16384 needs 15 bits, three groups of seven). That is 1 +
  // 18 × 16387 = 294967 bytes.
  const size_t limit = linked.course ? 1 + kCourseHoles * (kLongestLinkedHole + 3) : kLongestLinkedHole;
  const std::optional<std::string> bytes = compression.expand(*compressed, limit);
  if (!bytes) {
    return "The " + std::string(what) + " link is cut short or damaged, or holds more than a " + what +
           " can: copy the whole of it.";
  }
  if (!linked.course) {
    linked.holes.push_back(*bytes);
  } else {
    // An empty expansion, or one that starts with any other byte, is taken for a later layout.
    if (bytes->empty() || (*bytes)[0] != kCourseFormat) {
      return std::string("The course link was made by a later version of the game.");
    }
    size_t at = 1;
    while (at < bytes->size()) {
      const std::optional<size_t> length = ReadLength(*bytes, at);
      // The length is compared with the bytes left as size - at, which cannot overflow the way at
      // + length could, and then with the cap on one hole.
      if (!length || *length > bytes->size() - at || *length > kLongestLinkedHole) {
        return std::string("The course link is damaged: its holes do not fit together.");
      }
      linked.holes.push_back(bytes->substr(at, *length));
      at += *length;
    }
    if (linked.holes.size() != kCourseHoles) {
      return "The course link holds " + std::to_string(linked.holes.size()) + " holes, not " +
             std::to_string(kCourseHoles) + ".";
    }
  }
  // Holes of both kinds go through the same reader that plays them, each under the file name of
  // its place in the order. That way a message names that place.
  for (size_t i = 0; i < linked.holes.size(); ++i) {
    if (linked.holes[i].size() > kLongestLinkedHole) {
      return "The " + std::string(what) + " link holds a hole file of " +
             std::to_string(linked.holes[i].size()) + " bytes, more than a hole can be.";
    }
    try {
      ReadHoleBytes(HoleFileNameOf(static_cast<int>(i) + 1), linked.holes[i]);
    } catch (const GameFailure& failure) {
      return "The " + std::string(what) + " link holds a hole the game cannot play: " + failure.what();
    }
  }
  return linked;
}

}  // namespace wren
