/*
 * Checks that ListSelect turns a single key into a numeric code and moves the caller's position
 * only for Up and Down. It also checks that the two key legends switch legendShown and lay their
 * key names out in one column between the drawn frames.
 */
#include "console/list_select.h"

#include <gtest/gtest.h>

#include "support/screen_match.h"
#include "support/scripted_keys.h"

namespace fl {
namespace {

using test::ScriptedConsole;

// position is what the caller's variable holds after the key.
struct ListCase {
  const char* script;
  int code;
  int position;  // starting from 5
};

class ListKeyCodes : public ::testing::TestWithParam<ListCase> {};

// Each case reads exactly one key, so Left() must be zero afterwards.
TEST_P(ListKeyCodes, OneKeyOneCode) {
  ScriptedConsole t(GetParam().script);
  int position = 5;
  EXPECT_EQ(ListSelect(t.con, position), GetParam().code);
  EXPECT_EQ(position, GetParam().position);
  EXPECT_EQ(t.keys.Left(), 0u);  // never waits for a second key
}

// Up and Down give 0 and shift the position by one. Enter gives 99, Esc 100, and the paging and
// arrow keys 93 to 98. In every listed case, a printable key gives its character code plus one,
// with letters upper-cased first: "a" is 65 + 1 = 66, "0" is 48 + 1 = 49, "~" is 126 + 1 = 127.
// The digit 5 is the exception, giving 92. "{{" in a script stands for a literal brace.
INSTANTIATE_TEST_SUITE_P(
    Table, ListKeyCodes,
    ::testing::Values(ListCase{"{Up}", 0, 4}, ListCase{"{Down}", 0, 6},
                      ListCase{"{Enter}", 99, 5}, ListCase{"{Esc}", 100, 5},
                      ListCase{"{Right}", 98, 5}, ListCase{"{Left}", 97, 5},
                      ListCase{"{PgDn}", 96, 5}, ListCase{"{PgUp}", 95, 5},
                      ListCase{"{End}", 94, 5}, ListCase{"{Home}", 93, 5},
                      ListCase{"5", 92, 5}, ListCase{"A", 66, 5}, ListCase{"a", 66, 5},
                      ListCase{"b", 67, 5}, ListCase{"B", 67, 5}, ListCase{"Z", 91, 5},
                      ListCase{"z", 91, 5}, ListCase{"3", 52, 5}, ListCase{"0", 49, 5},
                      ListCase{"9", 58, 5}, ListCase{" ", 33, 5}, ListCase{"{F1}", 1, 5},
                      // Six punctuation characters share the codes of 5, Home, End, PgUp,
                      // PgDn and Left.
                      ListCase{"[", 92, 5}, ListCase{"\\", 93, 5}, ListCase{"]", 94, 5},
                      ListCase{"^", 95, 5}, ListCase{"_", 96, 5}, ListCase{"`", 97, 5},
                      ListCase{"{{", 124, 5}, ListCase{"~", 127, 5}));

// ListSelect does not wrap itself: Up from 1 returns 0 with the position at 0.
TEST(ListSelect, UpAtPositionOneGivesZeroForTheCallerToWrap) {
  ScriptedConsole t("{Up}");
  int position = 1;
  EXPECT_EQ(ListSelect(t.con, position), 0);
  EXPECT_EQ(position, 0);
}

// Columns 28 to 38 of rows 1 to 23 are trimmed, and the non-blank ones must read as the legend in
// order.
TEST(KeyLegends, ReadTopToBottomBetweenTheTwoFrames) {
  ScriptedConsole t;
  ShowMenuLegend(t.con);
  EXPECT_EQ(t.con.legendShown, 0);
  ShowListLegend(t.con);
  EXPECT_EQ(t.con.legendShown, 1);
  std::vector<std::string> column;
  for (int row = 1; row <= 23; ++row) {
    std::string text = test::TextAt(t.con.screen(), row, 28, 11);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    if (!text.empty()) column.push_back(text);
  }
  EXPECT_EQ(column, (std::vector<std::string>{"PRESS", "ANY", "KEY", "BELOW:", "DOWN ARROW",
                                              "UP ARROW", "ENTER", "ESC", "RIGHT ARROW",
                                              "LEFT ARROW", "Pg Dn", "Pg Up", "HOME",
                                              "A THRU Z", "END"}));
  // UP ARROW sits two blanks into the field that starts at column 29.
  EXPECT_EQ(test::TextAt(t.con.screen(), 7, 29, 10), "  UP ARROW");
  // The corner cells pin both frames: one spans from row 1, column 1 to row 23, column 24, and the
  // other starts at row 2, column 42.
  EXPECT_EQ(test::TextAt(t.con.screen(), 1, 1, 1), "╔");
  EXPECT_EQ(test::TextAt(t.con.screen(), 23, 24, 1), "╝");
  EXPECT_EQ(test::TextAt(t.con.screen(), 2, 42, 1), "╔");
}

}  // namespace
}  // namespace fl
