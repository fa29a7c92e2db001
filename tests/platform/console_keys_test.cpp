// The key queue and ask line.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "host/disk_file_store.h"
#include "platform/failure.h"
#include "support/harness.h"
#include "support/mouse_and_keys.h"

namespace wren {
namespace {

using test::Harness;
using test::RunsOutOfKeys;

TEST(ConsoleKeys, AKeyWithoutACharacterIsTwoCharactersWhenPolledAndOneWhenWaitedFor) {
  Harness h(std::string("a\0\x48\0\x50", 5));
  Console& c = h.console;
  EXPECT_EQ(c.PollKey(), "a");
  EXPECT_EQ(c.PollKey(), std::string("\0\x48", 2));
  EXPECT_EQ(c.WaitKey(), std::string(1, '\0'));
}

TEST(ConsoleKeys, ScriptKeysSurviveDiscardingTypedAheadKeys) {
  Harness h("12");
  Console& c = h.console;
  c.DiscardTypedAheadKeys();
  EXPECT_EQ(c.WaitKey(), "1");
  c.DiscardTypedAheadKeys();
  EXPECT_EQ(c.WaitKey(), "2");
  EXPECT_TRUE(RunsOutOfKeys([&] { c.PollKey(); }));
}

TEST(ConsoleKeys, EveryKeyTakenIsRecordedInOrder) {
  Harness h("xy");
  std::string recorded;
  h.console.SetKeyRecorder([&](const Key& k) { recorded += static_cast<char>(k.character); });
  h.console.PollKey();
  h.console.WaitKey();
  EXPECT_EQ(recorded, "xy");
}

// Someone watching a replay gets a moment to read a page of text that waits for any key (a score
// card, the hall of fame); a question, the course and a console without the hold go on at once.
TEST(ConsoleKeys, AReplayHoldsAPageThatWaitsForAnyKey) {
  Harness h("abY\ncd");
  Console& c = h.console;
  const auto waited = [&h](const std::function<void()>& read) {
    const double before = h.frontend.now();
    read();
    return h.frontend.now() - before;
  };
  c.SetScriptedPageHold(2.5);
  c.SelectDisplay(DisplayKind::Text);
  EXPECT_EQ(waited([&] { EXPECT_EQ(c.WaitKey(), "a"); }), 2.5);
  c.SelectDisplay(DisplayKind::Course);
  EXPECT_EQ(waited([&] { EXPECT_EQ(c.WaitKey(), "b"); }), 0);
  c.SelectDisplay(DisplayKind::Text);
  EXPECT_EQ(waited([&] { EXPECT_EQ(c.AskLine("? "), "Y"); }), 0);
  EXPECT_EQ(waited([&] { EXPECT_EQ(c.WaitKey(), "c"); }), 2.5);
  c.SetScriptedPageHold(0);
  EXPECT_EQ(waited([&] { EXPECT_EQ(c.WaitKey(), "d"); }), 0);
  EXPECT_FALSE(c.replaying());
}

TEST(ConsoleKeys, NextInputGivesKeysWithScanCodesAndPointerEventsInTheOrderTheyCame) {
  test::MouseAndKeys frontend;
  DiskFileStore c_files;
  Console c(frontend, c_files);
  c.SetKeyScript(ParseKeyScript(std::string("s\0\x4B", 3)));
  frontend.Type("a");
  frontend.Point(PointerEvent::Kind::Press, PointerEvent::Button::Right, 17, 9, true);
  frontend.Type(std::string(1, '\0'));
  EXPECT_FALSE(frontend.pointer_on);
  // The script's keys come first, whole: the arrow key with its scan code.
  EXPECT_EQ(c.NextInput(true).key, "s");
  EXPECT_EQ(c.NextInput(false).key, std::string("\0\x4B", 2));
  EXPECT_EQ(c.NextInput(true).key, "a");
  EXPECT_TRUE(frontend.pointer_on);
  const Console::Input pointer = c.NextInput(true);
  EXPECT_EQ(pointer.key, "");
  ASSERT_TRUE(pointer.pointer.has_value());
  EXPECT_EQ(pointer.pointer->kind, PointerEvent::Kind::Press);
  EXPECT_EQ(pointer.pointer->button, PointerEvent::Button::Right);
  EXPECT_TRUE(pointer.pointer->shift);
  EXPECT_EQ(pointer.pointer->x, 17);
  EXPECT_EQ(pointer.pointer->y, 9);
  EXPECT_EQ(c.NextInput(true).key, std::string(2, '\0'));
  // Nothing left: a poll finds nothing more, and the run is over.
  EXPECT_TRUE(RunsOutOfKeys([&] { c.NextInput(false); }));
}

TEST(ConsoleKeys, DiscardingTypedAheadKeysForgetsPointerEventsToo) {
  test::MouseAndKeys frontend;
  DiskFileStore c_files;
  Console c(frontend, c_files);
  frontend.Point(PointerEvent::Kind::Press, PointerEvent::Button::Left, 1, 1);
  frontend.Point(PointerEvent::Kind::Release, PointerEvent::Button::Left, 1, 1);
  frontend.Type("k");
  c.SetKeyScript(ParseKeyScript("x"));
  EXPECT_EQ(c.NextInput(true).key, "x");
  ASSERT_TRUE(c.NextInput(true).pointer.has_value());
  // The release was collected with the press; a game that reads keys only drops it.
  c.DiscardTypedAheadKeys();
  EXPECT_EQ(c.NextInput(true).key, "k");
}

struct AskCase {
  const char* typed;
  const char* answer;
};

class AskLineTest : public ::testing::TestWithParam<AskCase> {};

TEST_P(AskLineTest, GivesTheTypedLineWithoutLeadingBlanks) {
  Harness h(GetParam().typed);
  h.console.SelectDisplay(DisplayKind::Text);
  EXPECT_EQ(h.console.AskLine("? "), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Answers, AskLineTest,
                         ::testing::Values(AskCase{"Y\n", "Y"}, AskCase{"\n", ""},
                                           AskCase{"   3 players\n", "3 players"}, AskCase{"abX\bc\n", "abc"},
                                           AskCase{"\b\bok\n", "ok"}, AskCase{"a, b\nab\n", "ab"},
                                           AskCase{"trail  \n", "trail  "}));

TEST(ConsoleKeys, AskLineEchoesOnTheScreenAndMovesToTheNextRow) {
  Harness h("sound?\b\b\n");
  Console& c = h.console;
  c.SelectDisplay(DisplayKind::Text);
  c.Locate(15, 1);
  EXPECT_EQ(c.AskLine("Do you want sound(Y/N)? "), "soun");
  EXPECT_EQ(h.Row(15), "Do you want sound(Y/N)? soun");
  EXPECT_EQ(c.cursor_row(), 16);
  EXPECT_EQ(c.cursor_column(), 1);
}

TEST(ConsoleKeys, ACommaGetsRedoFromStartAndThePromptAgain) {
  Harness h("1,2\n2\n");
  Console& c = h.console;
  c.SelectDisplay(DisplayKind::Text);
  EXPECT_EQ(c.AskLine("Number of players? "), "2");
  EXPECT_EQ(h.Row(1), "Number of players? 1,2");
  EXPECT_EQ(h.Row(2), "?Redo from start");
  EXPECT_EQ(h.Row(3), "Number of players? 2");
}

TEST(ConsoleKeys, AskLineStopsTakingCharactersAtTheLongestAnswer) {
  Harness h("abcdef\n");
  h.console.SelectDisplay(DisplayKind::Text);
  EXPECT_EQ(h.console.AskLine("? ", 4), "abcd");
}

TEST(ConsoleKeys, BackspaceFindsItsEchoAfterTheScreenScrolled) {
  Harness h(std::string(90, 'x') + "\b\b\n");
  Console& c = h.console;
  c.SelectDisplay(DisplayKind::Text);
  c.Locate(25, 1);
  EXPECT_EQ(c.AskLine("? ").size(), 88u);
  // The 79th x scrolled the screen, and the new line after Enter scrolled it once more.
  EXPECT_EQ(h.Row(23), "? " + std::string(78, 'x'));
  EXPECT_EQ(h.Row(24), std::string(10, 'x'));
  EXPECT_EQ(h.Row(25), "");
}

// While a line is read the screen shows its cursor where the next character goes, Backspace and
// the end of a row included; the line read, it is gone.
TEST(ConsoleKeys, TheCursorStandsWhereTheNextCharacterGoesWhileALineIsRead) {
  Harness h("ab\bc\n" + std::string(5, 'y') + "\n");
  Console& c = h.console;
  c.SelectDisplay(DisplayKind::Text);
  std::vector<std::optional<TextCell>> seen;
  c.SetKeyRecorder([&](const Key&) { seen.push_back(c.screen().cursor()); });
  c.Locate(5, 10);
  EXPECT_EQ(c.AskLine("? "), "ac");
  EXPECT_FALSE(c.screen().cursor());
  const std::vector<std::optional<TextCell>> first{TextCell{5, 12}, TextCell{5, 13}, TextCell{5, 14},
                                                   TextCell{5, 13}, TextCell{5, 14}};
  EXPECT_EQ(seen, first);
  seen.clear();
  c.Locate(7, 75);
  EXPECT_EQ(c.AskLine("? "), "yyyyy");
  // The fourth y fills the row; the fifth goes to the start of the next, and so does the cursor.
  const std::vector<std::optional<TextCell>> second{TextCell{7, 77}, TextCell{7, 78}, TextCell{7, 79},
                                                    TextCell{7, 80}, TextCell{8, 1},  TextCell{8, 2}};
  EXPECT_EQ(seen, second);
  EXPECT_FALSE(c.screen().cursor());
}

}  // namespace
}  // namespace wren
