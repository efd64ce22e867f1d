// The diet manager menu: drawing, moving with wrap-around, leaving, and the name prompts.
#include "diet/diet_manager.h"

#include <gtest/gtest.h>

#include "diet_run.h"
#include "support/screen_match.h"

namespace fl {
namespace {

using test::DietRun;
using test::Line;

// The box starts at row 9, column 35, with the three items on rows 10 to 12. The cursor is hidden
// while the menu waits.
TEST(DietManagerMenu, Drawn) {
  DietRun run;
  run.Run("");
  EXPECT_TRUE(test::ScreenIs(
      run.screen(), std::string(8, '\n') + Line({{35, "╔════════╗"}}) + "\n" +
                        Line({{20, "DIET MANAGER:"}, {35, "║REGISTER║"}}) + "\n" +
                        Line({{35, "║ UPDATE ║"}}) + "\n" + Line({{35, "║LIST LOG║"}}) + "\n" +
                        Line({{35, "╚════════╝"}}) + "\n"));
  EXPECT_FALSE(run.screen().CursorVisible());
}

// Down past LIST LOG wraps to REGISTER and Up from REGISTER to LIST LOG. Letters, Right, F1 and
// digits move nothing. Start 2 shows the stored position is honoured.
TEST(DietManagerMenu, MovesWithWrapAround) {
  struct Case {
    const char* keys;
    int start;
    int highlighted;
  } cases[] = {
      {"", 1, 1},     {"{Down}", 1, 2},   {"{Down}{Down}", 1, 3},  {"{Down}{Down}{Down}", 1, 1},
      {"{Up}", 1, 3}, {"{Up}{Up}", 1, 2}, {"x{Right}{F1}5", 1, 1}, {"", 2, 2},
  };
  for (const Case& c : cases) {
    DietRun run;
    run.menuPosition = c.start;
    run.Run(c.keys);
    EXPECT_EQ(run.menuPosition, c.highlighted) << c.keys;
    for (int item = 1; item <= 3; ++item) {
      // Column 36 is the first cell inside the box on the item's row. The highlight swaps the
      // colours to black on white.
      const Cell& cell = run.screen().At(9 + item, 36);
      EXPECT_EQ(cell.bg, item == c.highlighted ? 7 : 0) << c.keys << " item " << item;
      EXPECT_EQ(cell.fg, item == c.highlighted ? 0 : 7) << c.keys << " item " << item;
    }
  }
}

TEST(DietManagerMenu, EscLeavesWithPositionFour) {
  DietRun run;
  // Run returns true because Esc at the menu ended the manager before the script ran out.
  EXPECT_TRUE(run.Run("{Down}{Esc}"));
  EXPECT_EQ(run.menuPosition, 4);
}

// Each operation asks for the name on row 20; Esc there returns to the menu on REGISTER.
TEST(DietManagerMenu, NamePrompts) {
  struct Case {
    const char* keys;
    std::string row20;
    int cursor;
  } cases[] = {
      {"{Enter}ab1", Line({{25, "REGISTER NAME:"}, {40, "ab1"}}), 43},
      {"{Down}{Enter}ab1", Line({{28, "UPDATE NAME:"}, {41, "ab1"}}), 44},
      {"{Up}{Enter}ab1", Line({{30, "LOG NAME:"}, {40, "ab1"}}), 43},
  };
  // The cursor sits just after the typed text, for example 40 + 3 = 43.
  for (const Case& c : cases) {
    DietRun run;
    run.Run(c.keys);
    EXPECT_TRUE(test::RowsAre(run.screen(), {{20, c.row20}})) << c.keys;
    EXPECT_EQ(run.screen().CursorColumn(), c.cursor) << c.keys;
    // This run ends the name prompt with Esc.
    run.Run(std::string(c.keys) + "{Esc}");
    EXPECT_EQ(run.menuPosition, 1) << c.keys;
    EXPECT_EQ(test::Row(run.screen(), 20), "") << c.keys;  // the menu is drawn afresh
  }
}

}  // namespace
}  // namespace fl
