/*
 * Builds the caps from the accepted characters, kRowLength to a row, with Backspace and Enter
 * added last, then moves the selection with wrapping and turns the selected cap into a key.
 */
#include "frontends/pad/onscreen_keyboard.h"

#include <algorithm>

namespace wren {

OnScreenKeyboard::OnScreenKeyboard(std::string_view accepts) {
  const std::string_view characters = accepts.empty() ? kNameCharacters : accepts;
  for (size_t i = 0; i < characters.size(); i += kRowLength) {
    std::vector<KeyCap> row;
    for (const char c : characters.substr(i, kRowLength))
      row.push_back({KeyCap::Kind::Character, static_cast<uint8_t>(c)});
    rows_.push_back(std::move(row));
  }
  // Backspace and Enter join the last row only when both still fit: the 40 name characters fill
  // four rows of ten, so the pair gets a fifth row.
  if (rows_.empty() || rows_.back().size() + 2 > kRowLength) rows_.emplace_back();
  rows_.back().push_back({KeyCap::Kind::Backspace, 0});
  rows_.back().push_back({KeyCap::Kind::Enter, 0});
}

void OnScreenKeyboard::Move(PadDirection direction) {
  if (rows_.empty()) return;
  const int rows = static_cast<int>(rows_.size());
  const auto length = [this](int r) { return static_cast<int>(rows_[static_cast<size_t>(r)].size()); };
  switch (direction) {
    case PadDirection::Left:
      // Adding length - 1 before the remainder steps left without going negative: column 0 of a
      // ten-cap row goes to 9.
      column_ = (column_ + length(row_) - 1) % length(row_);
      wanted_column_ = column_;
      return;
    case PadDirection::Right:
      column_ = (column_ + 1) % length(row_);
      wanted_column_ = column_;
      return;
    case PadDirection::Up:
      row_ = (row_ + rows - 1) % rows;
      break;
    case PadDirection::Down:
      row_ = (row_ + 1) % rows;
      break;
  }
  // Up and down change only the row; the column is the remembered one, cut to the new row's last
  // cap.
  column_ = std::min(wanted_column_, length(row_) - 1);
}

Key OnScreenKeyboard::Type() const {
  switch (selected().kind) {
    case KeyCap::Kind::Backspace:
      return Key::Char(kBackspace);
    case KeyCap::Kind::Enter:
      return Key::Char(kEnter);
    case KeyCap::Kind::Character:
      break;
  }
  return Key::Char(selected().character);
}

}  // namespace wren
