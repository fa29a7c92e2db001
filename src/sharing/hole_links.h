// Links that carry holes: the page's address with "#hole=" and one hole file, or "#course=" and the
// eighteen of a course, the bytes compressed (raw deflate) and written in base64url. No server
// keeps anything: the link is the hole.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wren {

// Raw deflate both ways, as the host (zlib) or the browser provides it.
struct Compression {
  std::function<std::string(std::string_view bytes)> compress;
  // The bytes of a whole raw deflate stream; nothing when `packed` is not one, or is cut short, or
  // would give more than `limit` bytes.
  std::function<std::optional<std::string>(std::string_view packed, size_t limit)> expand;
};

// Browsers, chat programs and mail keep addresses this long whole. Every link of the shipped holes
// and courses is far shorter (see the README); a longer one is not made.
constexpr size_t kLongestLink = 2000;
// The most bytes a hole file from a link may have: hundreds of times what a hole needs.
constexpr size_t kLongestLinkedHole = 16384;
// Holes in a course link.
constexpr int kCourseHoles = 18;

// What follows "#" in a link: "hole=..." and "course=...".
std::string HoleFragment(std::string_view hole, const Compression& compression);
std::string CourseFragment(const std::vector<std::string>& holes, const Compression& compression);

// The page's address (anything after a "#" in it dropped) with the fragment.
std::string LinkTo(std::string_view page, std::string_view fragment);

struct LinkedHoles {
  bool course = false;             // the eighteen holes of a course, else one hole
  std::vector<std::string> holes;  // the hole files' bytes, in playing order
};

// The holes a fragment carries, each read by the game's own reader; or, when the fragment is not a
// link of the game, is damaged, or holds a hole the game would refuse, a message that says which
// in plain words.
std::variant<LinkedHoles, std::string> ReadFragment(std::string_view fragment,
                                                    const Compression& compression);

}  // namespace wren
