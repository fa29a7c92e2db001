// The editor's changes keep a hole the game reads and plays, and say when they change nothing.
#include "editor/hole_edits.h"

#include <gtest/gtest.h>

#include <functional>

#include "editor/edit_history.h"

namespace wren {
namespace {

// One table row. `edit` returns whether it changed the hole. `expected` builds the wanted result
// from a copy of the start; nullptr means the hole must come out unchanged.
struct EditCase {
  const char* what;
  std::function<bool(EditedHole&)> edit;
  bool changes;
  std::function<void(EditedHole&)> expected;  // the hole after the edit, made from the one before
};

EditedHole Start() {
  EditedHole hole = NewHole(101);  // cup (20, 8), tee columns 19..21 of row 32, par 3
  return hole;
}

class HoleEdits : public testing::TestWithParam<EditCase> {};

// The expected hole is built before the edit runs, from the same start. A false return must
// therefore leave every field as it was, and a true one must change only what `expected` changes.
TEST_P(HoleEdits, ChangeWhatTheySayAndNothingElse) {
  const EditCase& c = GetParam();
  EditedHole hole = Start();
  EditedHole expected = hole;
  if (c.expected) c.expected(expected);
  EXPECT_EQ(c.edit(hole), c.changes);
  EXPECT_EQ(hole, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HoleEdits,
    testing::Values(EditCase{"wall on",
                             [](EditedHole& h) {
                               return ToggleWall(h, {5, 6});
                             },
                             true,
                             [](EditedHole& h) {
                               SetWall(h, {5, 6}, true);
                             }},
                    EditCase{"wall off",
                             [](EditedHole& h) {
                               return ToggleWall(h, {1, 1});
                             },
                             true,
                             [](EditedHole& h) {
                               SetWall(h, {1, 1}, false);
                             }},
                    EditCase{"wall on row 0",
                             [](EditedHole& h) {
                               // (0, 0) lies on the grid though off the field, so the toggle still
                               // takes it.
                               return ToggleWall(h, {0, 0});
                             },
                             true,
                             [](EditedHole& h) {
                               SetWall(h, {0, 0}, true);
                             }},
                    EditCase{"wall off the grid",
                             [](EditedHole& h) {
                               // x = 40 is one past the grid's last column, 39, so nothing changes
                               // and false comes back.
                               return ToggleWall(h, {40, 3});
                             },
                             false, nullptr},
                    EditCase{"paint over walls already there",
                             [](EditedHole& h) {
                               // (1, 1) and (2, 1) are already walls of the new hole's ring, and
                               // (-1, 5) is off the grid. No cell changes, so the result is false.
                               return PaintWalls(h, {{1, 1}, {2, 1}, {-1, 5}}, true);
                             },
                             false, nullptr},
                    EditCase{"clear a run",
                             [](EditedHole& h) {
                               // (2, 2) is already open. The two ring cells still change, so the
                               // edit reports true.
                               return PaintWalls(h, {{1, 1}, {2, 1}, {2, 2}}, false);
                             },
                             true,
                             [](EditedHole& h) {
                               SetWall(h, {1, 1}, false);
                               SetWall(h, {2, 1}, false);
                             }},
                    EditCase{"cup",
                             [](EditedHole& h) {
                               return PutCup(h, {7, 9});
                             },
                             true,
                             [](EditedHole& h) {
                               h.cup_x = 7;
                               h.cup_y = 9;
                             }},
                    EditCase{"cup where it is",
                             [](EditedHole& h) {
                               return PutCup(h, {20, 8});
                             },
                             false, nullptr},
                    EditCase{"cup off the field",
                             [](EditedHole& h) {
                               // Column 0 is outside the field's columns 1 to 39, so the cup stays
                               // at (20, 8).
                               return PutCup(h, {0, 9});
                             },
                             false, nullptr},
                    EditCase{"tee",
                             [](EditedHole& h) {
                               return PutTee(h, {5, 30});
                             },
                             true,
                             [](EditedHole& h) {
                               h.tee_left = 5;
                               h.tee_row = 30;
                             }},
                    EditCase{"tee at the field's edge narrows",
                             [](EditedHole& h) {
                               // A width of 3 from column 38 would reach column 40. The tee keeps
                               // column 38 and shrinks to width 2, ending at 39.
                               return PutTee(h, {38, 30});
                             },
                             true,
                             [](EditedHole& h) {
                               h.tee_left = 38;
                               h.tee_width = 2;
                               h.tee_row = 30;
                             }},
                    EditCase{"tee off the field",
                             [](EditedHole& h) {
                               return PutTee(h, {5, 40});
                             },
                             false, nullptr},
                    EditCase{"narrower tee", NarrowTee, true, [](EditedHole& h) { h.tee_width = 2; }},
                    EditCase{"wider tee", WidenTee, true, [](EditedHole& h) { h.tee_width = 4; }},
                    EditCase{"par up", RaisePar, true, [](EditedHole& h) { h.par = 4; }},
                    EditCase{"par down", LowerPar, true, [](EditedHole& h) { h.par = 2; }}),
    [](const testing::TestParamInfo<EditCase>& info) {
      // Makes the table's descriptions into test names, for example "cup off the field" becomes
      // "cup_off_the_field".
      std::string name = info.param.what;
      for (char& ch : name) {
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(HoleEdits, TeeAndParKeepToWhatTheGameTakes) {
  EditedHole hole = Start();
  // Each loop runs its edit until it reports no change, so the value left is that edit's limit.
  while (NarrowTee(hole)) {
  }
  EXPECT_EQ(hole.tee_width, 1);
  PutTee(hole, {30, 20});
  while (WidenTee(hole)) {
  }
  // From column 30, widening stops once the tee's right column is 39, the last field column.
  EXPECT_EQ(hole.tee_left + hole.tee_width - 1, 39);
  while (LowerPar(hole)) {
  }
  EXPECT_EQ(hole.par, 1);
  // The par goes up as far as the turn's status line holds it: " 99" beside " 101".
  while (RaisePar(hole)) {
  }
  EXPECT_EQ(hole.par, 99);
  // With a one-digit reference, a par of 100 is allowed, so the par's limit depends on the
  // reference.
  hole.reference = 9;
  EXPECT_TRUE(RaisePar(hole));
  EXPECT_EQ(hole.par, 100);
}

TEST(HoleEdits, ATeeWrittenWithANegativeWidthKeepsItsNumbersUntilItsCellsChange) {
  EditedHole hole = Start();
  // With a negative width, the tee covers columns tee_left + tee_width to tee_left - 1, which here
  // is 17 to 19.
  hole.tee_width = -3;  // columns 17..19
  hole.tee_left = 20;
  // A tee put at column 17 would cover the same three cells, so nothing changes and the negative
  // width stays.
  EXPECT_FALSE(PutTee(hole, {17, 32}));
  EXPECT_EQ(hole.tee_width, -3);
  // Widening rewrites the tee with a positive width: left 17, width 4.
  EXPECT_TRUE(WidenTee(hole));
  EXPECT_EQ(hole.tee_left, 17);
  EXPECT_EQ(hole.tee_width, 4);
}

TEST(EditHistory, UndoesAndRedoesManyChangesInOrder) {
  EditHistory history;
  EditedHole hole = Start();
  std::vector<EditedHole> seen{hole};
  for (int x = 2; x <= 30; ++x) {
    // Changed records the hole as it is before each edit. The 29 toggles at (2, 5) to (30, 5)
    // leave 30 states in `seen`.
    history.Changed(hole);
    ToggleWall(hole, {x, 5});
    seen.push_back(hole);
  }
  // i runs from the second-last state down to 0, and each undo steps back exactly one recorded
  // change.
  for (size_t i = seen.size() - 1; i-- > 0;) {
    ASSERT_TRUE(history.Undo(hole));
    EXPECT_EQ(hole, seen[i]);
  }
  // At the first state there is nothing left to undo, and the call reports false.
  EXPECT_FALSE(history.Undo(hole));
  ASSERT_TRUE(history.Redo(hole));
  ASSERT_TRUE(history.Redo(hole));
  // The two redos replay the walls at (2, 5) and (3, 5).
  EXPECT_EQ(hole, seen[2]);
  // A new change forgets what was undone.
  history.Changed(hole);
  RaisePar(hole);
  // The new change has cleared the redo steps, so the other 27 walls can no longer be redone.
  EXPECT_FALSE(history.Redo(hole));
  ASSERT_TRUE(history.Undo(hole));
  // The undo returns to the state Changed recorded just before RaisePar.
  EXPECT_EQ(hole, seen[2]);
}

}  // namespace
}  // namespace wren
