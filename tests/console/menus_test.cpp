/*
 * Covers the menu helpers. DrawFrame's border cells, colours and final cursor. MenuSelect's key
 * results. WaitForEnter and WaitForEnterOrEsc skipping unrelated keys. WriteNumber's wrap rule
 * against WriteMasked, which has none.
 */
#include "console/menus.h"

#include <gtest/gtest.h>

#include "support/screen_match.h"
#include "support/scripted_keys.h"

namespace fl {
namespace {

using test::RowsAre;
using test::ScriptedConsole;

// The arguments are left 42, right 80, top 2 and bottom 23. Writing the corner in column 80 must
// leave rows 1 and 24 empty, so nothing scrolled.
TEST(DrawFrame, RightEdgeInColumn80DoesNotScroll) {
  ScriptedConsole t;
  DrawFrame(t.con, 42, 80, 2, 23);
  const Screen& s = t.con.screen();
  EXPECT_TRUE(RowsAre(s, {{1, ""},
                          {2, std::string(41, ' ') + "╔" + [] {
                                std::string e;
                                for (int i = 0; i < 37; ++i) e += "═";
                                return e;
                              }() + "╗"},
                          {3, std::string(41, ' ') + "║" + std::string(37, ' ') + "║"},
                          {24, ""}}));
  EXPECT_EQ(test::TextAt(s, 23, 42, 1), "╚");
  EXPECT_EQ(test::TextAt(s, 23, 80, 1), "╝");
  // The cursor ends at the start of the row below the bottom-left corner.
  EXPECT_EQ(s.CursorRow(), 24);
  EXPECT_EQ(s.CursorColumn(), 1);
}

// Even though Highlight is on when DrawFrame is called, the border cells carry foreground 7 and
// background 1, and those colours stay current afterwards.
TEST(DrawFrame, UsesTheNormalColoursAndLeavesTheInteriorAlone) {
  ScriptedConsole t("", 1);
  t.con.WriteAt(11, 40, "inside");
  t.con.Highlight();
  DrawFrame(t.con, 27, 60, 9, 14);
  const Screen& s = t.con.screen();
  EXPECT_EQ(test::TextAt(s, 11, 40, 6), "inside");
  EXPECT_EQ(s.At(9, 27), (Cell{201, 7, 1}));
  EXPECT_EQ(s.At(14, 60), (Cell{188, 7, 1}));
  EXPECT_EQ(s.Foreground(), 7);
  EXPECT_EQ(s.Background(), 1);
}

// The x and F1 keys are skipped. Down then moves the position from 2 to 3 and returns kMenuMoved,
// and the cursor is left hidden.
TEST(MenuSelect, IgnoresOtherKeysThenMovesDown) {
  ScriptedConsole t("x{F1}{Down}");
  int position = 2;
  EXPECT_EQ(MenuSelect(t.con, position), kMenuMoved);
  EXPECT_EQ(position, 3);
  EXPECT_EQ(t.keys.Left(), 0u);
  EXPECT_FALSE(t.con.screen().CursorVisible());
}

// From position 2, Up moves to 1, while Enter and Esc leave the position unchanged.
TEST(MenuSelect, ResultsOfEachKey) {
  struct Case {
    const char* script;
    MenuResult result;
    int position;
  } cases[] = {{"{Up}", kMenuMoved, 1}, {"{Enter}", kMenuChosen, 2}, {"{Esc}", kMenuLeft, 2},
               {"H{Down}", kMenuMoved, 3}};  // "H" is not Up, though Up's scan code is 72
  for (const Case& c : cases) {
    ScriptedConsole t(c.script);
    int position = 2;
    EXPECT_EQ(MenuSelect(t.con, position), c.result) << c.script;
    EXPECT_EQ(position, c.position) << c.script;
  }
}

// WaitForEnter skips Esc and "a" and stops at Enter, leaving "z" unread. WaitForEnterOrEsc returns
// on whichever of the two comes first.
TEST(WaitKeys, EnterOnlyOrEnterAndEsc) {
  ScriptedConsole t("{Esc}a{Enter}z");
  WaitForEnter(t.con);
  EXPECT_EQ(t.keys.Left(), 1u);

  ScriptedConsole u("a{Up}{Esc}{Enter}");
  EXPECT_EQ(WaitForEnterOrEsc(u.con), keys::Esc);
  EXPECT_EQ(WaitForEnterOrEsc(u.con), keys::Enter);
}

TEST(WriteNumber, FitRuleCountsTheTrailingBlank) {
  ScriptedConsole t;
  t.con.PlaceCursor(5, 76);
  WriteNumber(t.con, 12.5f);  // " 12.5 " needs six columns: wraps to the next row
  EXPECT_TRUE(RowsAre(t.con.screen(), {{5, ""}, {6, " 12.5"}}));
  // The five visible characters plus the counted trailing blank put the cursor at column 7.
  EXPECT_EQ(t.con.screen().CursorColumn(), 7);
  t.con.PlaceCursor(7, 78);
  WriteMasked(t.con, "###.#", 12.3f);  // no fit rule: wraps mid-field
  // The masked field " 12.3" starting at column 78 fills up to column 80 with " 12", and the rest,
  // ".3", lands on row 8.
  EXPECT_TRUE(RowsAre(t.con.screen(), {{7, std::string(77, ' ') + " 12"}, {8, ".3"}}));
}

}  // namespace
}  // namespace fl
