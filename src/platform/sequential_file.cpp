/*
 * Keeps a whole file in memory: for input, the bytes before the end-of-text mark, read forward by
 * position while counting lines; for output and append, the text written so far. Call Open, then
 * reads or writes matching the mode, then Close, which hands back what was written with byte 26
 * added. Failures throw GameFailure with the file's name and line.
 */
#include "platform/sequential_file.h"

#include <optional>
#include <utility>

#include "platform/failure.h"
#include "platform/numbers.h"
#include "platform/visible_bytes.h"

namespace wren {

void SequentialFile::Open(std::string_view name, FileMode mode, std::optional<std::string> bytes) {
  // Every field is reset for a reopen, and open_ becomes true only after the checks, so a missing
  // input file leaves the file closed.
  open_ = false;
  name_ = std::string(name);
  mode_ = mode;
  data_.clear();
  pos_ = 0;
  line_ = 1;
  item_line_ = 0;
  item_text_.clear();
  if (mode == FileMode::Input || mode == FileMode::Append) {
    // Append without a file starts empty; only input needs one.
    if (!bytes && mode == FileMode::Input) throw GameFailure(VisibleBytes(name) + ": file not found");
    if (bytes) data_ = std::move(*bytes);
    // Every reader stops at the end-of-text mark, and appending writes over it.
    const size_t mark = data_.find(kEndOfText);
    // The bytes "12,5", byte 26, then more give "12,5".
    if (mark != std::string::npos) data_.resize(mark);
  }
  open_ = true;
}

std::optional<std::string> SequentialFile::Close() {
  // A second Close gives nothing.
  if (!open_) return std::nullopt;
  open_ = false;
  if (mode_ == FileMode::Input) {
    data_.clear();
    return std::nullopt;
  }
  data_ += kEndOfText;
  std::string bytes;
  // The swap leaves data_ empty.
  bytes.swap(data_);
  return bytes;
}

void SequentialFile::WriteText(std::string_view text) {
  if (!open_ || mode_ == FileMode::Input) Fail("not open for writing");
  data_ += text;
}

void SequentialFile::WriteNumber(double value) {
  WriteText(NumberText(value) + " ");
}

void SequentialFile::EndLine() {
  WriteText("\r\n");
}

int SequentialFile::Peek() const {
  return pos_ < data_.size() ? static_cast<unsigned char>(data_[pos_]) : -1;
}

bool SequentialFile::AtEnd() const {
  // Also true while closed or when the file was not opened for input.
  return !open_ || mode_ != FileMode::Input || pos_ >= data_.size();
}

bool SequentialFile::OnlyBlanksLeft() const {
  if (AtEnd()) return true;
  // Only spaces, CR and LF count as blank.
  return data_.find_first_not_of(" \r\n", pos_) == std::string::npos;
}

void SequentialFile::SkipBlanks() {
  while (Peek() == ' ') ++pos_;
}

// CR LF, a lone CR and a lone LF each end one line; only one separator is consumed, so two commas
// in a row give an empty item next.
void SequentialFile::ConsumeSeparator() {
  if (Peek() == ',') {
    ++pos_;
  } else if (Peek() == '\r') {
    ++pos_;
    if (Peek() == '\n') ++pos_;
    ++line_;
  } else if (Peek() == '\n') {
    ++pos_;
    ++line_;
  }
}

std::string SequentialFile::ReadText() {
  if (!open_ || mode_ != FileMode::Input) Fail("not open for reading");
  SkipBlanks();
  if (pos_ >= data_.size()) Fail("the file ends too soon");
  // Taken before the item's own line end can move line_.
  item_line_ = line_;
  std::string text;
  if (Peek() == '"') {
    ++pos_;
    // A quoted text may span lines; a quote left open runs to the end of the file.
    while (Peek() != -1 && Peek() != '"') {
      if (Peek() == '\n') ++line_;
      text += data_[pos_++];
    }
    if (Peek() == '"') ++pos_;
    SkipBlanks();
    // Whatever follows the closing quote up to the separator is not part of the text.
    while (Peek() != -1 && Peek() != ',' && Peek() != '\r' && Peek() != '\n') ++pos_;
  } else {
    while (Peek() != -1 && Peek() != ',' && Peek() != '\r' && Peek() != '\n') text += data_[pos_++];
  }
  ConsumeSeparator();
  item_text_ = text;
  return text;
}

double SequentialFile::ReadNumber() {
  if (!open_ || mode_ != FileMode::Input) Fail("not open for reading");
  SkipBlanks();
  if (pos_ >= data_.size()) Fail("the file ends too soon");
  item_line_ = line_;
  std::string text;
  // A blank ends a number too, so "12 34" reads as two numbers, and in "12 ,3" SkipBlanks lets the
  // comma still be consumed.
  while (Peek() != -1 && Peek() != ',' && Peek() != ' ' && Peek() != '\r' && Peek() != '\n') {
    text += data_[pos_++];
  }
  SkipBlanks();
  ConsumeSeparator();
  item_text_ = text;
  return ValueOfText(text);
}

void SequentialFile::Fail(const std::string& what) const {
  // line_ may already be past the line of the item read last.
  throw GameFailure(VisibleBytes(name_) + " line " + std::to_string(line_) + ": " + what);
}

}  // namespace wren
