/*
 * Exercises the console entry fields by feeding each one a script of keys through ScriptedConsole
 * and reading back the returned value, the screen, the cursor and the caller's column variable.
 * TextEntry, NumberEntry and ChoiceEntry are driven from parameter tables, with single tests for
 * echo and cursor details, and AskYesNo is checked at the console's prompt position. Fields that
 * would keep waiting for a key once the script runs out are run inside RunUntilScriptEnds, whose
 * result reports whether that happened.
 */
#include "console/entry_fields.h"

#include <gtest/gtest.h>

#include "support/screen_match.h"
#include "support/scripted_keys.h"

namespace fl {
namespace {

using test::ScriptedConsole;
using test::TextAt;

// One TextEntry run: the keys typed, the string handed back, what row 5 shows and where the column
// variable ends.
struct TextCase {
  const char* script;
  const char* text;    // handed back
  const char* screen;  // columns 10..19 of row 5 afterwards
  int column;          // the caller's column variable afterwards
};

class TextEntryCases : public ::testing::TestWithParam<TextCase> {};

// The column starts at 10 and advances once per accepted character, so "ab1" leaves it at 13, and
// a Backspace moves it back without clearing the screen cell.
TEST_P(TextEntryCases, TypedKeysGiveTextAndEcho) {
  const TextCase& c = GetParam();
  ScriptedConsole t(c.script);
  int column = 10;
  EXPECT_EQ(TextEntry(t.con, 5, column), c.text);
  EXPECT_EQ(TextAt(t.con.screen(), 5, 10, 10), c.screen);
  EXPECT_EQ(column, c.column);
}

// At most eight characters are kept, and minus, blank, period and arrow keys are dropped. Enter on
// an empty field is ignored until text exists. Esc hands back "-1" but leaves the echo on screen.
// After "abc{Bksp}" the column is 12 while "abc" is still shown, so a following "d" overwrites the
// c.
INSTANTIATE_TEST_SUITE_P(
    Table, TextEntryCases,
    ::testing::Values(
        TextCase{"ab1{Enter}", "ab1", "ab1       ", 13},
        TextCase{"abcdefgh9{Enter}", "abcdefgh", "abcdefgh  ", 18},  // a ninth is ignored
        TextCase{"a- b.{Up}{Enter}", "ab", "ab        ", 12},       // minus, blank, keys ignored
        TextCase{"{Enter}{Enter}JOHN{Enter}", "JOHN", "JOHN      ", 14},
        TextCase{"ab{Esc}", "-1", "ab        ", 12},
        // Backspace leaves the removed character visible under the cursor.
        TextCase{"abc{Bksp}{Enter}", "ab", "abc       ", 12},
        TextCase{"abc{Bksp}d{Enter}", "abd", "abd       ", 13},
        TextCase{"abc{Bksp}{Bksp}{Enter}", "a", "ab        ", 11},
        TextCase{"{Bksp}x{Enter}", "x", "x         ", 11}));

// After one Backspace from "abc" the column is 12, which is the cell still holding the c, and the
// cursor stays visible there.
TEST(TextEntry, CursorSitsOnTheRemovedCharacter) {
  ScriptedConsole t("abc{Bksp}");
  int column = 10;
  test::RunUntilScriptEnds([&] { TextEntry(t.con, 5, column); });
  EXPECT_EQ(t.con.screen().CursorColumn(), 12);
  EXPECT_TRUE(t.con.screen().CursorVisible());
}

// One NumberEntry run: the digit limit, whole or real kind, value or null mode, the accepted range
// and the value expected back.
struct NumberCase {
  const char* name;
  const char* script;
  int digitLimit;
  NumberKind kind;
  EntryMode mode;
  float lowest, highest;
  float value;
};

class NumberEntryCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberEntryCases, TypedKeysGiveValue) {
  const NumberCase& c = GetParam();
  ScriptedConsole t(c.script);
  int column = 20;
  // Preset to a value no case expects, so a field that never returns fails the value check as well
  // as the ranOut check.
  float value = -99;
  bool ranOut = test::RunUntilScriptEnds([&] {
    value = NumberEntry(t.con, 7, column, c.digitLimit, c.kind, c.mode, c.lowest, c.highest);
  });
  EXPECT_FALSE(ranOut) << "the field did not return";
  EXPECT_FLOAT_EQ(value, c.value);
}

// Short aliases keep each table row on one line.
constexpr auto R = NumberKind::Real;
constexpr auto I = NumberKind::Whole;
constexpr auto V = EntryMode::Value;
constexpr auto N = EntryMode::Null;

// Digits past the limit are dropped, so "12345" with a limit of 4 gives 1234. An out-of-range
// value is discarded and typed again. Real numbers accept one point, and whole numbers accept
// none, so "1.5" gives 15. In null mode, Enter alone or a lone point returns -2, and Esc returns
// -1 in either mode. In value mode, Enter alone gives 0, which still meets the range check, so
// with a range of 12 to 99 the user must retype, here 35.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberEntryCases,
    ::testing::Values(
        NumberCase{"FifthDigitIgnored", "12345{Enter}", 4, I, V, 0, 9999, 1234},
        NumberCase{"RealInRange", "150.5{Enter}", 4, R, V, 97, 999.9f, 150.5f},
        NumberCase{"AboveRangeTypedAgain", "1500{Enter}150.5{Enter}", 4, R, V, 97, 999.9f,
                   150.5f},
        NumberCase{"BelowRangeTypedAgain", "96{Enter}97{Enter}", 4, R, V, 97, 999.9f, 97},
        NumberCase{"BackspaceAcrossDecimals", "12.34{Bksp}{Bksp}5{Enter}", 4, R, V, 0, 9999,
                   12.5f},
        NumberCase{"BackspaceRemovesThePoint", "12.{Bksp}3{Enter}", 4, R, V, 0, 9999, 123},
        NumberCase{"LeadingPoint", ".5{Enter}", 4, R, V, 0, 9999, 0.5f},
        NumberCase{"TrailingPoint", "5.{Enter}", 4, R, V, 0, 9999, 5},
        NumberCase{"TwoDecimals", "1.25{Enter}", 4, R, V, 0, 9999, 1.25f},
        NumberCase{"SecondPointRefused", "1.2.5{Enter}", 4, R, V, 0, 9999, 1.25f},
        NumberCase{"PointRefusedForWholeNumbers", "1.5{Enter}", 4, I, V, 0, 9999, 15},
        NumberCase{"MinusIgnored", "-7{Enter}", 2, I, V, 0, 99, 7},
        NumberCase{"NullEnterAloneKeeps", "{Enter}", 4, R, N, 97, 999.9f, -2},
        NumberCase{"NullLonePointKeeps", ".{Enter}", 4, R, N, 97, 999.9f, -2},
        // After Backspace the value is 0, which then meets the range check.
        NumberCase{"NullBackspaceGivesZero", "5{Bksp}{Enter}", 4, I, N, 0, 9999, 0},
        NumberCase{"NullBackspaceZeroOutOfRange", "5{Bksp}{Enter}98{Enter}", 4, R, N, 97,
                   999.9f, 98},
        NumberCase{"EscAfterDigits", "12{Esc}", 4, I, V, 0, 9999, -1},
        NumberCase{"ValueModeEnterAloneIsZero", "{Enter}", 2, I, V, 0, 99, 0},
        NumberCase{"ValueModeZeroOutOfRange", "{Enter}35{Enter}", 2, I, V, 12, 99, 35}),
    [](const auto& info) { return std::string(info.param.name); });

// 9999 is above 999.9, so it is refused. The six cells from column 20 then read blank and the
// cursor is back at column 20, ready for the retype.
TEST(NumberEntry, RefusedNumberBlanksFiveColumnsAndReturnsToTheStart) {
  ScriptedConsole t("9999{Enter}");
  int column = 20;
  test::RunUntilScriptEnds(
      [&] { NumberEntry(t.con, 7, column, 4, R, V, 97, 999.9f); });
  EXPECT_EQ(TextAt(t.con.screen(), 7, 20, 6), "      ");
  EXPECT_EQ(t.con.screen().CursorColumn(), 20);
}

// The old "180.5" stays until the first digit arrives, and then the whole old value is cleared,
// leaving only "7" with the column moved to 21.
TEST(NumberEntry, FirstDigitWipesTheOldValueShown) {
  ScriptedConsole t("7");
  t.con.WriteAt(7, 20, "180.5");
  int column = 20;
  test::RunUntilScriptEnds([&] { NumberEntry(t.con, 7, column, 4, R, N, 97, 999.9f); });
  EXPECT_EQ(TextAt(t.con.screen(), 7, 20, 6), "7     ");
  EXPECT_EQ(column, 21);
}

// One ChoiceEntry run: the keys, the string of accepted characters, the mode, the answer before
// the call, the answer after it, and how many script keys stay unread.
struct ChoiceCase {
  const char* name;
  const char* script;
  const char* valid;
  EntryMode mode;
  const char* before;
  const char* answer;
  size_t keysLeft;
};

class ChoiceEntryCases : public ::testing::TestWithParam<ChoiceCase> {};

// The answer starts as c.before, which lets the null-mode case show that the old answer survives
// Enter.
TEST_P(ChoiceEntryCases, KeysGiveAnswer) {
  const ChoiceCase& c = GetParam();
  ScriptedConsole t(c.script);
  std::string answer = c.before;
  ChoiceEntry(t.con, 9, 30, c.valid, answer, c.mode);
  EXPECT_EQ(answer, c.answer);
  EXPECT_EQ(t.keys.Left(), c.keysLeft);
}

// The last accepted key before Enter wins. In value mode, Enter with no answer is ignored. With
// the set "CDTEcdte", "t" returns at once and leaves the X unread, while "c" still waits for
// Enter. Down gives "N" and Up gives "B" there, but Up is ignored with "YyNn". Esc puts the escape
// character in the answer.
INSTANTIATE_TEST_SUITE_P(
    Table, ChoiceEntryCases,
    ::testing::Values(
        ChoiceCase{"LastValidKeyConfirmed", "xyN{Enter}", "YyNn", V, "", "N", 0},
        ChoiceCase{"EnterFirstIgnoredInValueMode", "{Enter}y{Enter}", "YyNn", V, "", "y", 0},
        ChoiceCase{"NullModeEnterKeepsOldAnswer", "{Enter}", "SsMmLl", N, "M", "M", 0},
        ChoiceCase{"Esc", "y{Esc}", "YyNn", V, "", "\x1b", 0},
        ChoiceCase{"MealEditTReturnsAtOnce", "tX", "CDTEcdte", V, "", "t", 1},
        ChoiceCase{"MealEditCWaitsForEnter", "c{Enter}", "CDTEcdte", V, "", "c", 0},
        ChoiceCase{"MealEditDownIsN", "{Down}", "CDTEcdte", V, "", "N", 0},
        ChoiceCase{"MealEditUpIsB", "{Up}", "CDTEcdte", V, "", "B", 0},
        ChoiceCase{"UpIgnoredElsewhere", "{Up}n{Enter}", "YyNn", V, "", "n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Each accepted key overwrites column 30, so "yN" shows only N, and the cursor returns to column
// 30.
TEST(ChoiceEntry, EchoStaysInOneColumn) {
  ScriptedConsole t("yN");
  std::string answer;
  test::RunUntilScriptEnds([&] { ChoiceEntry(t.con, 9, 30, "YyNn", answer, V); });
  EXPECT_EQ(TextAt(t.con.screen(), 9, 30, 2), "N ");
  EXPECT_EQ(t.con.screen().CursorColumn(), 30);
}

// AskYesNo echoes at promptRow and promptColumn and keeps the answer in yesNoAnswer as well as
// returning it.
TEST(AskYesNo, AnswersAtThePromptPosition) {
  ScriptedConsole t("Y{Enter}");
  t.con.promptRow = 23;
  t.con.promptColumn = 46;
  EXPECT_EQ(AskYesNo(t.con), "Y");
  EXPECT_EQ(t.con.yesNoAnswer, "Y");
  EXPECT_EQ(TextAt(t.con.screen(), 23, 46, 1), "Y");
}

}  // namespace
}  // namespace fl
