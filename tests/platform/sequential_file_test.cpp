// File number 1: items, line ends, the end-of-text byte, append and failures.
#include "platform/sequential_file.h"

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "support/harness.h"

namespace wren {
namespace {

using test::Harness;

// Numbers are written with a blank after them, and a non-negative one also gets a blank in front,
// so -2 becomes "-2 " and 99 becomes " 99 ". Each EndLine adds CR LF, and Close adds the
// end-of-text byte 26.
TEST(SequentialFile, WritesItemsAsPrintedWithCrLfAndTheEndMark) {
  Harness h;
  Console& c = h.console;
  c.Open("F.DAT", FileMode::Output);
  c.WriteText("RED");
  c.WriteText(",");
  c.WriteNumber(-2);
  c.EndLine();
  c.WriteText("ENDOFSCORE");
  c.WriteText(",");
  c.WriteNumber(99);
  c.EndLine();
  c.Close();
  EXPECT_EQ(h.dir.Read("F.DAT"), "RED,-2 \r\nENDOFSCORE, 99 \r\n\x1A");
}

TEST(SequentialFile, AppendWritesOverTheEndMarkAndIgnoresWhatFollowsIt) {
  Harness h;
  // The old file holds eight bytes ending in the end mark, followed by 120 zero bytes of padding.
  h.dir.Write("F.DAT", std::string("A, 1 \r\n\x1A", 8) + std::string(120, '\0'));
  Console& c = h.console;
  c.Open("F.DAT", FileMode::Append);
  c.WriteText("B");
  c.EndLine();
  c.Close();
  // Append starts writing at the first end mark, so the old mark and the padding after it are
  // gone, and Close writes one new mark.
  EXPECT_EQ(h.dir.Read("F.DAT"), "A, 1 \r\nB\r\n\x1A");
  c.Open("NEW.DAT", FileMode::Append);  // a missing file is created
  c.WriteText("C");
  c.Close();
  EXPECT_EQ(h.dir.Read("NEW.DAT"), "C\x1A");
}

TEST(SequentialFile, ReadsTextsAndNumbersByTheItemRules) {
  Harness h;
  // This input covers leading blanks, an item with nothing in it, a quoted text holding a comma, a
  // bare LF line end, a blank inside a number, and text after the byte 26 that must never be read.
  h.dir.Write("F.DAT", "  RED,-2 \r\n , 0 \r\n\"A, B\" ,7\n5,3,30 8\r\nH,1,2\x1Agarbage");
  Console& c = h.console;
  c.Open("F.DAT", FileMode::Input);
  EXPECT_EQ(c.ReadText(), "RED");
  EXPECT_EQ(c.ReadNumber(), -2);
  EXPECT_EQ(c.ReadText(), "");  // an empty place: a blank, a comma
  EXPECT_EQ(c.ReadNumber(), 0);
  EXPECT_EQ(c.ReadText(), "A, B");
  EXPECT_EQ(c.ReadNumber(), 7);
  EXPECT_EQ(c.ReadNumber(), 5);
  EXPECT_EQ(c.ReadNumber(), 3);
  EXPECT_EQ(c.ReadNumber(), 30);  // a number also ends at a blank
  EXPECT_EQ(c.ReadNumber(), 8);
  // The 8 is read from the fourth line, the one that ends with "30 8\r\n".
  EXPECT_EQ(c.file().item_line(), 4);
  EXPECT_EQ(c.ReadText(), "H");
  EXPECT_EQ(c.ReadNumber(), 1);
  EXPECT_FALSE(c.EndOfFile());
  EXPECT_EQ(c.ReadNumber(), 2);
  EXPECT_TRUE(c.EndOfFile());  // the byte 26 ends the file
  c.Close();
}

TEST(SequentialFile, AnEmptyLineAtTheEndIsOneMoreEmptyItem) {
  Harness h;
  h.dir.Write("F.DAT", "1\r\n\r\n");
  Console& c = h.console;
  c.Open("F.DAT", FileMode::Input);
  EXPECT_EQ(c.ReadNumber(), 1);
  EXPECT_FALSE(c.EndOfFile());
  // The second CR LF leaves one empty line before the end, and it still counts as an item.
  EXPECT_EQ(c.ReadText(), "");
  EXPECT_TRUE(c.EndOfFile());
}

TEST(SequentialFile, FailuresNameTheFileAndTheFault) {
  Harness h;
  Console& c = h.console;
  try {
    c.Open("HOLE7.DAT", FileMode::Input);
    FAIL() << "a missing file opened";
  } catch (const GameFailure& failure) {
    EXPECT_STREQ(failure.what(), "HOLE7.DAT: file not found");
  }
  h.dir.Write("F.DAT", "1,2\r\n3");
  c.Open("F.DAT", FileMode::Input);
  // These three reads use up 1, 2 and 3, so the next read has nothing left.
  c.ReadNumber(), c.ReadNumber(), c.ReadNumber();
  try {
    c.ReadNumber();
    FAIL() << "read past the end";
  } catch (const GameFailure& failure) {
    // The message names the file and the line where the input ran out.
    EXPECT_STREQ(failure.what(), "F.DAT line 2: the file ends too soon");
  }
}

TEST(SequentialFile, AFailedWriteLeavesTheOldFileAsItWas) {
  Harness h;
  h.dir.Write("F.DAT", "old\x1A");
  Console& c = h.console;
  c.Open("F.DAT", FileMode::Output);
  c.WriteText("new");
  // Files may not grow past two bytes now, so the new file cannot be written, even by root.
  const test::FileSizeLimit limit(2);
  // Close is where the new contents replace the file, so a failure there must leave the old bytes
  // untouched.
  EXPECT_THROW(c.Close(), GameFailure);
  EXPECT_EQ(h.dir.Read("F.DAT"), "old\x1A");
}

TEST(SequentialFile, DeleteRemovesAFileAndAMissingOneIsNoFailure) {
  Harness h;
  h.dir.Write("F.DAT", "x");
  h.console.Delete("F.DAT");
  EXPECT_FALSE(std::filesystem::exists(h.dir.path() / "F.DAT"));
  // Deleting a file that is not there again must not throw.
  EXPECT_NO_THROW(h.console.Delete("F.DAT"));
}

}  // namespace
}  // namespace wren
