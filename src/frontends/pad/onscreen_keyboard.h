// The keyboard a pad player answers a question with: the characters the question takes in rows,
// then Backspace and Enter, one cap selected. The pad moves the selection (wrapping round at the
// edges) and types the selected cap.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "frontends/pad/pad_input.h"
#include "platform/key.h"

namespace wren {

struct KeyCap {
  enum class Kind : uint8_t { Character, Backspace, Enter };
  Kind kind = Kind::Character;
  uint8_t character = 0;  // of a Character cap
  bool operator==(const KeyCap&) const = default;
};

class OnScreenKeyboard {
 public:
  // Caps in a row at most; a question with few characters has Backspace and Enter on the same row.
  static constexpr size_t kRowLength = 10;

  OnScreenKeyboard() = default;
  // The caps for a question that takes `accepts`; an empty one takes a name: the capitals, a
  // blank, the apostrophe, hyphen and full stop, and the digits.
  explicit OnScreenKeyboard(std::string_view accepts);

  const std::vector<std::vector<KeyCap>>& rows() const { return rows_; }
  int row() const { return row_; }
  int column() const { return column_; }
  const KeyCap& selected() const { return rows_[static_cast<size_t>(row_)][static_cast<size_t>(column_)]; }

  // Moves the selection by one cap: off one edge of a row or of the keyboard it comes in at the
  // other. Up and down keep to the column the selection was last moved to across, or the last cap
  // of a shorter row.
  void Move(PadDirection direction);
  // The key the selected cap types.
  Key Type() const;

  bool operator==(const OnScreenKeyboard&) const = default;

 private:
  std::vector<std::vector<KeyCap>> rows_;
  int row_ = 0, column_ = 0;
  int wanted_column_ = 0;
};

// The characters of a name's keyboard, in its order.
inline constexpr std::string_view kNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ '-.1234567890";

}  // namespace wren
