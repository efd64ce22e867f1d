// The summary heading, the composition panel and the food acceptance screen on scripted keys.
#include "meals/composition_display.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "support/food_fixture.h"
#include "support/screen_match.h"
#include "support/scripted_keys.h"

namespace fl {
namespace {

using test::TextAt;

// Rows 2 to 22 of the summary screen below the heading: frame lines and column headings, then
// the two dividers down to row 22.
std::string SummaryFrame() {
  std::string frame =
      "\n"
      "═════════════════════════════════════════╦═══════════════════════════════╦══════\n"
      "           DESCRIPTION           OZ   CAL║      TOTAL COMPOSITION        ║% RDA\n"
      "═════════════════════════════════════════╬═══════════════════════════════╬══════\n";
  for (int row = 6; row <= 22; ++row)
    frame += std::string(41, ' ') + "║" + std::string(31, ' ') + "║\n";
  return frame;
}
const std::string kSummaryFrame = SummaryFrame();

TEST(SummaryHeader, NewMealShowsTheDateText) {
  test::ScriptedConsole console;
  SummaryHeader(console.con, "03-01-1989", HeadingDate{});
  EXPECT_TRUE(test::ScreenIs(
      console.con.screen(),
      "               SUMMARY OF FOOD AND COMPOSITION FOR 03-01-1989\n" + kSummaryFrame));
  const Screen& s = console.con.screen();
  EXPECT_EQ(s.At(1, 16).bg, 7);  // the whole heading in the highlight colours
  EXPECT_EQ(s.At(1, 61).bg, 7);
  EXPECT_EQ(s.At(1, 62).bg, 0);
}

// Once a progress update ran in this run, its entry date as number texts, "FOR  3 / 1 / 89 ".
TEST(SummaryHeader, EntryDateOnceAnUpdateRan) {
  test::ScriptedConsole console("", 1);
  SummaryHeader(console.con, "03-01-1989", HeadingDate{3, 1, 89});
  const Screen& s = console.con.screen();
  EXPECT_TRUE(test::ScreenIs(
      s, "               SUMMARY OF FOOD AND COMPOSITION FOR  3 / 1 / 89\n" + kSummaryFrame));
  EXPECT_EQ(TextAt(s, 1, 16, 49), "SUMMARY OF FOOD AND COMPOSITION FOR  3 / 1 / 89  ");
  EXPECT_EQ(s.At(1, 63).fg, 1);  // the trailing blank of 89 is highlighted too
  EXPECT_EQ(s.At(1, 63).bg, 7);
  EXPECT_EQ(s.At(1, 64).bg, 1);
  EXPECT_EQ(s.At(25, 80).bg, 1);  // cleared in the normal colours
}

// A %RDA below 1000 takes "###.#", from 1000 on "#####"; the choice is made on the unrounded
// value. An overflowing field runs on past column 80 by the writing rules.
TEST(ShowComposition, RdaMaskSwitchAndOverflow) {
  struct Case {
    float percent;
    const char* text;     // columns 75 to 80
    const char* wrapped;  // what lands in the next row from column 1
  };
  const Case cases[] = {
      {999.9f, "999.9", ""},   {999.94f, "999.9", ""}, {999.95f, "%1000.", "0"},
      {1000, " 1000", ""},     {1500, " 1500", ""},    {99999.4f, "99999", ""},
      {100000, "%10000", "0"}, {0, "  0.0", ""},       {43.11111f, " 43.1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    test::ScriptedConsole console;
    Composition shown;
    shown.rda[3] = c.percent;  // VITAMIN C, row 16
    ShowComposition(console.con, shown);
    const Screen& s = console.con.screen();
    EXPECT_EQ(TextAt(s, 16, 75, 6), std::string(c.text) + std::string(6 - strlen(c.text), ' '));
    EXPECT_EQ(TextAt(s, 17, 1, 1), *c.wrapped ? c.wrapped : " ");
  }
}

// Every amount has its units digit in column 65, whatever its mask; the rows without an RDA
// reference get nothing in column 75.
TEST(ShowComposition, AmountsAlignOnTheUnitsDigit) {
  test::ScriptedConsole console;
  Composition shown;
  for (int k = 1; k <= kNutrientRows; ++k) shown.amount[size_t(k)] = 7;
  shown.amount[1] = 40000;
  shown.amount[9] = 123456;  // too wide: "%123456" from column 61
  ShowComposition(console.con, shown);
  EXPECT_TRUE(
      test::RowsAre(console.con.screen(),
                    {{7, std::string(42, ' ') + "CALORIES          40000"},
                     {8, std::string(42, ' ') + "PROTEIN               7.0     g   0.0"},
                     {15, std::string(42, ' ') + "VITAMIN A         %123456    IU   0.0"},
                     {17, std::string(42, ' ') + "THIAMINE   (B-1)      7.00   mg   0.0"},
                     {11, std::string(42, ' ') + "FIBER                 7.0     g"},
                     {22, std::string(42, ' ') + "PHOSPHORUS            7      mg   0.0"}}));
}

// ALPHA 01 stores 100 + k for nutrient k. One cup is 8 ounces: floor((100 + k) × 8 / 3.5).
const char kAcceptOneCup[] =
    R"(..........................................                                     .
.........................................╔═══════════════════════════════╦═════╗
.........................................║ALPHA 01                       ║     ║
.........................................║                               ║     ║
.........................................║MEAS=cup           AMT=1       ║% RDA║
.........................................║═══════════════════════════════╬═════║
.........................................║CALORIES            230        ║     ║
.........................................║PROTEIN              23.3     g║ 51.8║
.........................................║CARBOHYDRATES        23.5     g║     ║
.........................................║FAT                  23.7     g║     ║
.........................................║FIBER                24.0     g║     ║
.........................................║CHOLESTEROL         242      mg║     ║
.........................................║SODIUM              244      mg║     ║
.........................................║POTASSIUM           246      mg║     ║
.........................................║VITAMIN A           249      IU║  5.0║
.........................................║VITAMIN C           251      mg║418.3║
.........................................║THIAMINE   (B-1)      2.53   mg║168.7║
.........................................║RIBOFLAVIN (B-2)      2.56   mg║150.6║
.........................................║NIACIN               25.8    mg║129.0║
.........................................║CALCIUM             260      mg║ 26.0║
.........................................║IRON                 26.2    mg║145.6║
.........................................║PHOSPHORUS          265      mg║ 26.5║
.........................................╚═══════ACCEPT DATA (Y/N)? ═════╩═════╝
................................................................................
................................................................................)";

struct Acceptance {
  test::ScriptedConsole console;
  FoodRecord food = test::MakeFixtureFood("ALPHA 01", 100);
  MealState meal;
  std::optional<float> accepted;
  bool waiting = false;  // the script ran out before the screen ended

  explicit Acceptance(std::string_view script) : console(script) {
    // What was on the screen before: only columns 43 to 79 of rows 1 to 23 are cleared.
    for (int row = 1; row <= Screen::kRows; ++row)
      console.con.WriteAt(row, 1, std::string(80, '.'));
    waiting =
        test::RunUntilScriptEnds([&] { accepted = AcceptFoodScreen(console.con, food, meal); });
  }
  const Screen& screen() const { return console.con.screen(); }
};

TEST(AcceptFoodScreen, OneCupOfAFixtureFood) {
  Acceptance run("cup{Enter}1{Enter}");
  ASSERT_TRUE(run.waiting);
  EXPECT_TRUE(test::ScreenIs(run.screen(), kAcceptOneCup));
  EXPECT_EQ(run.screen().CursorRow(), 23);
  EXPECT_EQ(run.screen().CursorColumn(), 68);
  EXPECT_EQ(run.meal.totals, Composition{});  // nothing added before Y
}

TEST(AcceptFoodScreen, YesAddsTheFoodAndHandsBackTheOunces) {
  Acceptance run("cup{Enter}1{Enter}y{Enter}");
  ASSERT_FALSE(run.waiting);
  EXPECT_EQ(run.accepted, 8.0f);
  EXPECT_EQ(run.meal.shown.Calories(), 230);  // the item's calories for the meal menu
  EXPECT_EQ(run.meal.totals, run.meal.shown);
}

// N asks for a new measure and amount over the old composition; Y then adds only the last one.
TEST(AcceptFoodScreen, DeclinedAmountStaysShownUntilTheNextOne) {
  Acceptance declined("cup{Enter}1{Enter}N{Enter}");
  ASSERT_TRUE(declined.waiting);
  EXPECT_EQ(TextAt(declined.screen(), 5, 43, 31), "MEAS=              AMT=        ");
  EXPECT_EQ(TextAt(declined.screen(), 7, 43, 23), "CALORIES            230");
  // The answer is typed over the question's trailing blank, in column 68.
  EXPECT_EQ(TextAt(declined.screen(), 23, 50, 19), "ACCEPT DATA (Y/N)?N");

  Acceptance run("cup{Enter}1{Enter}N{Enter}grams{Enter}100{Enter}Y{Enter}");
  ASSERT_FALSE(run.waiting);
  EXPECT_EQ(run.accepted, 3.5f);
  EXPECT_EQ(run.meal.totals.Calories(), 101);
  EXPECT_FLOAT_EQ(run.meal.totals.amount[2], 10.2f);
  EXPECT_EQ(TextAt(run.screen(), 7, 43, 23), "CALORIES            101");
}

TEST(AcceptFoodScreen, EscAddsNothing) {
  for (const char* script : {"cu{Esc}", "cup{Enter}{Esc}", "cup{Enter}1{Enter}{Esc}"}) {
    SCOPED_TRACE(script);
    Acceptance run(script);
    ASSERT_FALSE(run.waiting);
    EXPECT_EQ(run.accepted, std::nullopt);
    EXPECT_EQ(run.meal.totals, Composition{});
  }
}

}  // namespace
}  // namespace fl
