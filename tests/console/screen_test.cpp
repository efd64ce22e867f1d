/*
 * Tests the text screen model: where written text lands, where the cursor ends up, when a line end
 * comes first, pending wrap at the right edge, scrolling that spares row 25, rounding in cursor
 * placement, clearing and colours. WritingRules runs each WriteCase through PlaceCursor and
 * WriteText, then compares the part of the text on its first row and the logical cursor. The other
 * tests each build their own Screen, call it in a set order and read single cells through At or
 * whole rows through the test helpers.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_match.h"

namespace fl {
namespace {

using test::TextAt;

// One parameter row: start position, text and whether a line end follows, then the expected
// landing place and cursor.
struct WriteCase {
  const char* name;
  int row, column;
  std::string text;
  bool lineEnd;
  int textRow, textColumn;  // where the text lands
  int endRow, endColumn;    // the cursor afterwards (logical column)
};

class WritingRules : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WritingRules, PlaceTextAndCursor) {
  const WriteCase& c = GetParam();
  Screen s;
  s.PlaceCursor(c.row, c.column);
  s.WriteText(c.text, c.lineEnd);
  // The part that lands on the text's first row.
  std::string firstRow = c.text.substr(0, size_t(Screen::kCols - c.textColumn + 1));
  EXPECT_EQ(TextAt(s, c.textRow, c.textColumn, int(firstRow.size())), firstRow);
  EXPECT_EQ(s.CursorRow(), c.endRow);
  EXPECT_EQ(s.CursorColumn(), c.endColumn);
}

// Without a line end, "ab" at column 79 ends at logical column 81. The 85 y's fill row 2 and put 5
// on row 3, so the cursor ends at 3,6.
INSTANTIATE_TEST_SUITE_P(
    Cases, WritingRules,
    ::testing::Values(
        // 79 + 3 - 1 > 80: a line end comes first.
        WriteCase{"FitRuleMovesToNextRow", 5, 79, "abc", true, 6, 1, 7, 1},
        WriteCase{"TwoCharactersFitAtColumn79", 5, 79, "ab", true, 5, 79, 6, 1},
        WriteCase{"FiftyFiveBlanksEndInColumn80", 3, 26, std::string(55, 'x'), true, 3, 26, 4, 1},
        WriteCase{"PendingWrapWithoutLineEnd", 5, 79, "ab", false, 5, 79, 5, 81},
        WriteCase{"TooLongAtColumnOneWraps", 2, 1, std::string(85, 'y'), false, 2, 1, 3, 6},
        WriteCase{"LineEndOnRow23GoesTo24", 23, 1, "z", true, 23, 1, 24, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Writing at column 80 leaves the logical column at 81 while the display column stays 80. The next
// character moves to the following row before it is placed.
TEST(Screen, PendingWrapResolvesOnTheNextCharacter) {
  Screen s;
  s.PlaceCursor(5, 80);
  s.WriteText("a");
  EXPECT_EQ(s.CursorColumn(), 81);
  EXPECT_EQ(s.DisplayColumn(), 80);
  s.WriteUnfitted("b");
  EXPECT_EQ(TextAt(s, 6, 1, 1), "b");
  EXPECT_EQ(s.CursorRow(), 6);
  EXPECT_EQ(s.CursorColumn(), 2);
}

// All of rows 1 to 24 move up one. "first" is lost, row 24 is blanked in background 1 from
// SetColors(7, 1), and the cursor stays on row 24.
TEST(Screen, LineEndOnRow24ScrollsRowsOneTo24AndKeepsRow25) {
  Screen s;
  s.PlaceCursor(1, 1);
  s.WriteText("first");
  s.PlaceCursor(2, 1);
  s.WriteText("second");
  s.PlaceCursor(25, 1);
  s.WriteText("bottom");
  s.SetColors(7, 1);
  s.PlaceCursor(24, 1);
  s.WriteText("row24", true);
  EXPECT_EQ(test::Row(s, 1), "second");
  EXPECT_EQ(test::Row(s, 23), "row24");
  EXPECT_EQ(test::Row(s, 24), "");
  EXPECT_EQ(s.At(24, 1).bg, 1);  // the new row takes the current background
  EXPECT_EQ(test::Row(s, 25), "bottom");
  EXPECT_EQ(s.CursorRow(), 24);
  EXPECT_EQ(s.CursorColumn(), 1);
}

// 2.5 goes to 2 and 3.5 to 4, halves to the even neighbour. 7.6 and 10.4 round to nearest.
TEST(Screen, PlaceCursorRoundsHalvesToEven) {
  Screen s;
  s.PlaceCursor(2.5, 3.5);
  EXPECT_EQ(s.CursorRow(), 2);
  EXPECT_EQ(s.CursorColumn(), 4);
  s.PlaceCursor(7.6, 10.4, false);
  EXPECT_EQ(s.CursorRow(), 8);
  EXPECT_EQ(s.CursorColumn(), 10);
  EXPECT_FALSE(s.CursorVisible());
  s.PlaceCursor(1, 1);
  EXPECT_FALSE(s.CursorVisible());  // visibility kept without the flag
}

TEST(Screen, ClearPaintsEveryCellInTheCurrentColoursAndHomesTheCursor) {
  Screen s;
  s.PlaceCursor(10, 10);
  s.WriteText("text");
  s.SetColors(7, 9);
  s.ClearScreen();
  // Cell fields are character, foreground, background, matching SetColors(7, 9).
  EXPECT_EQ(s.At(25, 80), (Cell{' ', 7, 9}));
  EXPECT_EQ(s.At(10, 10).ch, ' ');
  EXPECT_EQ(s.CursorRow(), 1);
  EXPECT_EQ(s.CursorColumn(), 1);
}

// 'a' shows the defaults: foreground 7, background 0.
TEST(Screen, SetColorsChangesOnlyWhatIsWrittenNext) {
  Screen s;
  s.WriteText("a");
  s.SetColors(1, 7);
  s.WriteText("b");
  EXPECT_EQ(s.At(1, 1), (Cell{'a', 7, 0}));
  EXPECT_EQ(s.At(1, 2), (Cell{'b', 1, 7}));
}

}  // namespace
}  // namespace fl
