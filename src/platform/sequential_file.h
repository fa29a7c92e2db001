// File number 1 of the console: a sequential text file in the game's working directory, opened for
// input, output or append, read and written item by item.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace wren {

enum class FileMode { Input, Output, Append };

constexpr char kEndOfText = 26;

class SequentialFile {
 public:
  // Failures throw GameFailure with a message that names the file.
  void Open(const std::filesystem::path& path, std::string_view name, FileMode mode);
  bool IsOpen() const { return open_; }
  // Closing after output or append adds the end-of-text byte 26, then writes the file out.
  void Close();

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
  // True when nothing but blanks is left, so that the next item would find the end of the file.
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
  std::filesystem::path path_;
  std::string name_;
  std::string data_;  // input: the bytes up to the end-of-text mark; output: what is written
  size_t pos_ = 0;
  int line_ = 1;
  int item_line_ = 0;
  std::string item_text_;
};

// Removes a file; a missing file is no failure.
void DeleteFile(const std::filesystem::path& path, std::string_view name);

}  // namespace wren
