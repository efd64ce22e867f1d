// The entry form of the user's foods: label values turned into stored per-100-gram values, the
// modes of the first and the redo pass, CHANGE with the values held, and cancelling.
#include <gtest/gtest.h>

#include "fooddb/food_entry_form.h"
#include "supplement_run.h"
#include "support/screen_match.h"

namespace fl {
namespace {

using test::Enters;
using test::kAppend;
using test::kChange;
using test::LabelFood;
using test::SupplementRun;
using test::TextAt;

TEST(SupplementForm, StoredFromLabel) {
  struct Case {
    float typed;
    int scale;
    float amount;
    int32_t stored;
  } cases[] = {
      {110, 1, 1, 385},        // 110 kcal per ounce
      {2.5f, 10, 1, 87},       // 2.5 g protein per ounce: 8.7 g per 100 g
      {0.3f, 100, 1, 105},     // 0.3 mg thiamine per ounce: 1.05 mg per 100 g
      {0.7f, 100, 3.5f, 70},   // 69.9999988 is rounded to single precision (70) first
      {12.3f, 10, 3.5f, 123},  // 3.5 ounces store the value times the scale
      {1234, 1, 32, 134},      // floor(134.96875)
      {9999, 1, 32, 1093},    {100, 1, 1, 350}, {1, 1, 1, 3},  // floor, never rounded up
  };
  for (const Case& c : cases)
    EXPECT_EQ(StoredFromLabel(c.typed, c.scale, c.amount), c.stored)
        << c.typed << " x " << c.scale << " for " << c.amount << " oz";
}

// Per 1 ounce: 110 kcal, 2.5 g protein, 0.3 mg thiamine -> 385, 87 and 105 per 100 g.
TEST(SupplementForm, LabelWorkedExample) {
  SupplementRun run;
  run.Run(std::string(kAppend) + LabelFood("OATS"));
  FoodRecord expected;
  SetDescription(expected, "OATS");
  expected.calories = 385;
  expected.protein = 87;
  expected.thiamine = 105;
  EXPECT_EQ(run.Food(64), expected);
  EXPECT_EQ(run.bounds.End(22), 65);
  // Calories are allowed up to P x 1000 = 285.7 for one ounce: 286 is refused.
  SupplementRun over;
  over.Run(std::string(kAppend) + "OATS{Enter}1{Enter}286{Enter}");
  EXPECT_EQ(TextAt(over.screen(), 5, 68, 5), "     ");
  EXPECT_EQ(over.screen().CursorRow(), 5);
  EXPECT_EQ(over.screen().CursorColumn(), 68);
}

TEST(SupplementForm, FormLaidOutForAppend) {
  SupplementRun run;
  run.Run(kAppend);
  EXPECT_TRUE(test::RowsAre(
      run.screen(),
      {{2, "           ╔═══════════════════════════════╗   ╔═══════════════════════════════╗"},
       {4, "           ║                               ║   ║OUNCES:         :              ║"},
       {5, "           ║                               ║   ║CALORIES        :              ║"},
       {15, "           ║                               ║   ║THIAMINE      mg:              ║"},
       {20, "           ║                               ║   ║PHOSPHORUS    mg:              ║"},
       {22, "           ║                               ║   ║ ACCEPT DATA (Y/N)?            ║"},
       {23, "           ╚═══════════════════════════════╝   ╚═══════════════════════════════╝"}}));
  EXPECT_EQ(run.screen().CursorRow(), 3);
  EXPECT_EQ(run.screen().CursorColumn(), 49);
}

// CHANGE shows the values held per 100 grams in display units, and Enter everywhere keeps them.
TEST(SupplementForm, ChangeWithEnterEverywhereKeepsTheFood) {
  SupplementRun run(3);
  const std::string food = run.File("FLFOOD.DAT");  // the same in every run of the fixture
  const std::string index = run.File("FL.HDR");
  run.Run(std::string(kChange) + "{Enter}");
  struct Shown {
    int row;
    std::string text;
  } shown[] = {{3, "USER FOOD 1                    "}, {4, "OUNCES:         :  3.5"},
               {5, "CALORIES        :  911"},          {6, "PROTEIN        g:  91.2"},
               {13, "VITAMIN A     IU:  919"},         {15, "THIAMINE      mg:  9.21"},
               {19, "IRON          mg:  92.5"},        {20, "PHOSPHORUS    mg:  926"}};
  for (const Shown& s : shown)
    EXPECT_EQ(TextAt(run.screen(), s.row, 49, int(s.text.size())), s.text) << "row " << s.row;

  SupplementRun kept(3);
  kept.Run(std::string(kChange) + "{Enter}" + Enters(18) + "Y{Enter}");
  EXPECT_EQ(kept.File("FLFOOD.DAT"), food);
  EXPECT_EQ(kept.File("FL.HDR"), index);
}

TEST(SupplementForm, ChangeAmountOneAnd100KcalKeepsTheRest) {
  SupplementRun run(3);
  FoodRecord before = run.Food(65);
  run.Run(std::string(kChange) + "{Down}{Enter}" + "{Enter}1{Enter}100{Enter}" + Enters(15) +
          "Y{Enter}");
  FoodRecord expected = before;
  expected.calories = 350;
  EXPECT_EQ(run.Food(65), expected);
}

// With 32 ounces the ranges of sodium and potassium reach beyond 9999: four digits bound them.
TEST(SupplementForm, ThirtyTwoOuncesAreBoundByTheDigitLimit) {
  const std::string typed =
      std::string(kAppend) + "BIG{Enter}32{Enter}0{Enter}" + Enters(5) + "12345";
  SupplementRun shown;
  shown.Run(typed);
  EXPECT_EQ(TextAt(shown.screen(), 11, 68, 5), "1234 ");
  SupplementRun run;
  run.Run(typed + "{Enter}99999{Enter}" + Enters(8) + "Y{Enter}");
  EXPECT_EQ(run.Food(64).sodium, 134);      // floor(1234 x 3.5 / 32)
  EXPECT_EQ(run.Food(64).potassium, 1093);  // floor(9999 x 3.5 / 32)
}

// "-1" as the description, and Esc in any field, cancel: nothing is written, the screen starts
// again.
TEST(SupplementForm, CancelledWritesNothing) {
  for (const char* keys :
       {"-1{Enter}", "{Esc}", "SOUP{Enter}{Esc}", "SOUP{Enter}2{Enter}10{Enter}1{Enter}{Esc}"}) {
    SupplementRun run(1);
    const std::string food = run.File("FLFOOD.DAT");
    run.Run(std::string(kAppend) + keys);
    EXPECT_EQ(run.File("FLFOOD.DAT"), food) << keys;
    EXPECT_FALSE(run.folder.Exists("FLUSER.DAT")) << keys;
    EXPECT_TRUE(test::RowsAre(run.screen(), {{1,
                                              "                        SUPPLEMENT FOOD DATA "
                                              "MANAGEMENT"},
                                             {2, ""},
                                             {10, "║APPEND║"}}))
        << keys;
  }
}

TEST(SupplementForm, EmptyDescriptionRefusedOnAppend) {
  const std::string refused = std::string(kAppend) + "{Enter}{Bksp}{Enter}";
  SupplementRun waiting;
  waiting.Run(refused);
  EXPECT_EQ(waiting.screen().CursorRow(), 3);
  EXPECT_EQ(waiting.screen().CursorColumn(), 49);
  SupplementRun run;
  run.Run(refused + LabelFood("OATS"));
  EXPECT_EQ(test::SupplementRun::Trimmed(run.Food(64)), "OATS");
}

// After N every field keeps what was typed on Enter alone; a value typed anew counts.
TEST(SupplementForm, RedoPassKeepsWhatWasTyped) {
  SupplementRun once;
  once.Run(std::string(kAppend) + LabelFood("OATS"));

  std::string label = LabelFood("OATS");
  label.resize(label.size() - std::string("Y{Enter}").size());
  SupplementRun asked;
  asked.Run(std::string(kAppend) + label + "N{Enter}");
  EXPECT_EQ(asked.screen().CursorRow(), 3);
  EXPECT_EQ(TextAt(asked.screen(), 5, 68, 3), "110");
  SupplementRun twice;
  twice.Run(std::string(kAppend) + label + "N{Enter}" + Enters(18) + "Y{Enter}");
  EXPECT_EQ(twice.Food(64), once.Food(64));

  SupplementRun changed;
  changed.Run(std::string(kAppend) + label + "n{Enter}" + "{Enter}{Enter}200{Enter}" + Enters(15) +
              "Y{Enter}");
  FoodRecord expected = once.Food(64);
  expected.calories = 700;
  EXPECT_EQ(changed.Food(64), expected);
}

TEST(SupplementForm, DescriptionEntry) {
  struct Case {
    std::string keys;
    std::string text;
  } cases[] = {
      {"ABC{Bksp}D{Enter}", "ABD"},
      {"{Bksp}{Bksp}AB{Enter}", "AB"},
      {"{Char:20}{Char:31}~{Enter}", "\x14\x1f~"},
      {"A{Left}{F1}{Char:127}{Char:200}B{Enter}", "AB"},
      {std::string(35, 'X') + "{Enter}", std::string(31, 'X')},
  };
  for (const Case& c : cases) {
    test::ScriptedConsole console(c.keys);
    EXPECT_EQ(DescriptionEntry(console.con, 3), c.text) << c.keys;
  }
  // Backspace leaves the removed character on screen with the cursor on it.
  test::ScriptedConsole console("ABC{Bksp}");
  test::RunUntilScriptEnds([&] { DescriptionEntry(console.con, 3); });
  EXPECT_EQ(TextAt(console.con.screen(), 3, 49, 4), "ABC ");
  EXPECT_EQ(console.con.screen().CursorColumn(), 51);
  test::ScriptedConsole esc("AB{Esc}");
  EXPECT_EQ(DescriptionEntry(esc.con, 3), "-1");
}

}  // namespace
}  // namespace fl
