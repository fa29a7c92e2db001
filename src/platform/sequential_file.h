// File number 1 of the console: a sequential text file in the game's working directory, opened for
// input, output or append, read and written item by item. The console fetches the file's bytes
// from its store and puts back what is written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wren {

enum class FileMode { Input, Output, Append };

constexpr char kEndOfText = 26;

class SequentialFile {
 public:
  // Failures throw GameFailure with a message that names the file. `bytes` is the file as it
  // stands, nothing when there is none (only output needs none).
  void Open(std::string_view name, FileMode mode, std::optional<std::string> bytes);
  bool IsOpen() const { return open_; }
  // Closing after output or append adds the end-of-text byte 26 and gives what is to be written out.
  std::optional<std::string> Close();

  // Writing: texts as they stand, numbers as printed with one trailing blank, line ends CR LF.
  void WriteText(std::string_view text);
  void WriteNumber(double value);
  void EndLine();

  // Reading: blanks before an item are skipped; a number runs to a comma, blank or line end, a
  // text to a comma or line end (or between double quotes); the separator after it is consumed.
  // Reading past the end is a failure.
  std::string ReadText();
  double ReadNumber();
  bool AtEnd() const;
  // True when nothing but blanks and line ends is left: the file's text is over.
  bool OnlyBlanksLeft() const;

  // The line (1-based) and the text of the item read last, for messages about a file's contents.
  int item_line() const { return item_line_; }
  const std::string& item_text() const { return item_text_; }
  // The line (1-based) on which the next item starts.
  int line() const { return line_; }
  const std::string& name() const { return name_; }

 private:
  int Peek() const;
  void SkipBlanks();
  void ConsumeSeparator();
  [[noreturn]] void Fail(const std::string& what) const;

  bool open_ = false;
  FileMode mode_ = FileMode::Input;
  std::string name_;
  std::string data_;  // input: the bytes up to the end-of-text mark; output: what is written
  size_t pos_ = 0;
  int line_ = 1;
  int item_line_ = 0;
  std::string item_text_;
};

}  // namespace wren
