// The meal planning screen: the items and totals, MORE FOOD and EDIT MENU, and edit mode (moving
// with wrap-around, changing an amount, deleting, toggling the panel, ending).
#include "meals/planning_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "food_analysis_run.h"
#include "meals/menu_file_list.h"
#include "support/screen_match.h"

namespace fl {
namespace {

using test::FoodAnalysisRun;
using test::ItemRow;
using test::TextAt;

// Records of the standard fixture: category c holds ALPHA, BRAVO, MIKE in 3c-2, 3c-1, 3c.
constexpr long kAlpha01 = 1, kBravo01 = 2, kAlpha02 = 4, kBravo02 = 5, kAlpha03 = 7, kMike03 = 9;

// Only trailing blanks are cut, so right-aligned columns such as " 3.5" keep their leading spaces
// and an all-blank row comes out as "".
std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Columns 1 to 41 of a row: an item of the meal.
std::string ItemAt(const FoodAnalysisRun& run, int row) {
  // Item n of the meal sits on row 6 + n, so item 1 is row 7 and item 16 is row 22.
  return Trimmed(TextAt(run.screen(), row, 1, 41));
}
// Six characters from row 4, column 48: " TOTAL" while the panel shows the meal's totals, "SINGLE"
// while it shows the current item.
std::string PanelTitle(const FoodAnalysisRun& run) {
  return TextAt(run.screen(), 4, 48, 6);
}
// Five right-aligned characters from row 7, column 61, such as "  330".
std::string PanelCalories(const FoodAnalysisRun& run) {
  return TextAt(run.screen(), 7, 61, 5);
}
// The whole of row 23, where every question and the edit prompt are shown.
std::string Prompt(const FoodAnalysisRun& run) {
  return Trimmed(TextAt(run.screen(), 23, 1, 80));
}
// In edit mode the current item is drawn with background 7 from column 1. Other rows keep
// background 0.
bool Highlighted(const FoodAnalysisRun& run, int row) {
  return run.screen().At(row, 1).bg == 7;
}

constexpr char kEditPrompt[] = "CHANGE/DELETE/TOGGLE/END (C/D/T/E)?";

// MORE FOOD N, EDIT MENU Y: edit mode on item 1, then the keys given.
std::string Edit(std::string_view keys) {
  // "N{Enter}" answers MORE FOOD and "Y{Enter}" answers EDIT MENU. Every edit test therefore
  // starts with item 1 current.
  return "N{Enter}Y{Enter}" + std::string(keys);
}

// 3.5 oz of ALPHA 01 (101 kcal), 1 oz of BRAVO 02 (57), 2 oz of MIKE 03 (172): 330 kcal.
std::unique_ptr<FoodAnalysisRun> ThreeItems(std::string_view script) {
  // Amounts are in ounces. A row's calories are the food's value per 100 g times the amount over
  // 3.5, rounded down. For example, 201 / 3.5 = 57.4 gives 57, so the total is 101 + 57 + 172 =
  // 330.
  return FoodAnalysisRun::Planned({{kAlpha01, 3.5f}, {kBravo02, 1}, {kMike03, 2}}, script);
}

TEST(PlanningScreen, ShowsTheItemsWithTheTotalsAndAsksForMoreFood) {
  auto run = ThreeItems("");
  EXPECT_EQ(ItemAt(*run, 7), ItemRow("ALPHA 01", " 3.5", " 101"));
  EXPECT_EQ(ItemAt(*run, 8), ItemRow("BRAVO 02", " 1.0", "  57"));  // floor(201 / 3.5)
  EXPECT_EQ(ItemAt(*run, 9), ItemRow("MIKE 03", " 2.0", " 172"));   // 301 * 2 / 3.5
  EXPECT_EQ(ItemAt(*run, 10), "");
  EXPECT_EQ(PanelTitle(*run), " TOTAL");
  EXPECT_EQ(PanelCalories(*run), "  330");
  EXPECT_EQ(Prompt(*run), test::Line({{20, "MORE FOOD (Y/N)?"}}));
  // The prompt starts at column 20 and is 16 characters long, so the cursor waits at column 36,
  // just past it.
  EXPECT_EQ(run->screen().CursorRow(), 23);
  EXPECT_EQ(run->screen().CursorColumn(), 36);
}

TEST(PlanningScreen, MoreFoodIsAskedUpTo15ItemsAndNotWith16) {
  for (int count : {15, 16}) {
    FoodAnalysisRun run;
    run.SetMeal({});
    for (int i = 1; i <= count; ++i) AppendItem(run.meal.menu, MealItem{long(i), 1, "", 0});
    // The items are appended bare, so only this recomputation from the food file gives the rows
    // their descriptions and calories.
    RecomputeMeal(run.meal, *run.ctx.foods);
    EXPECT_FALSE(run.RunPlanning(""));
    EXPECT_EQ(Prompt(run),
              test::Line({{20, count == 15 ? "MORE FOOD (Y/N)?" : "EDIT MENU (Y/N)?"}}))
        << count;
    // Item 15 is MIKE 05 (301 kcal per 100 g), item 16 ALPHA 06 (101), one ounce each.
    EXPECT_EQ(ItemAt(run, 6 + count), count == 15 ? ItemRow("MIKE 05", " 1.0", "  86")
                                                  : ItemRow("ALPHA 06", " 1.0", "  28"));
  }
}

TEST(PlanningScreen, MoreFoodGoesToTheCategorySelection) {
  FoodAnalysisRun run;
  run.SetMeal({{kAlpha01, 1}});
  run.console.keys.Add("Y{Enter}");
  FoodAnalysisStep next{};
  // False means EnterPlanningScreen returned on its own before the script ran out. Its returned
  // step is then checked.
  EXPECT_FALSE(test::RunUntilScriptEnds([&] { next = EnterPlanningScreen(run.ctx); }));
  EXPECT_EQ(next.run, &CategorySelection);
}

TEST(PlanningScreen, EditModeWrapsAroundInBothDirections) {
  auto up = ThreeItems(Edit("{Up}"));
  // {Up} from item 1 wraps to item 3 on row 9. Moving also switches the panel to that item alone,
  // so it shows 172.
  EXPECT_TRUE(Highlighted(*up, 9));
  EXPECT_FALSE(Highlighted(*up, 7));
  EXPECT_EQ(PanelTitle(*up), "SINGLE");
  EXPECT_EQ(PanelCalories(*up), "  172");
  EXPECT_EQ(Prompt(*up), kEditPrompt);

  // {Down} from item 3 wraps back to item 1.
  auto down = ThreeItems(Edit("{Up}{Down}"));
  EXPECT_TRUE(Highlighted(*down, 7));
  EXPECT_FALSE(Highlighted(*down, 9));
  EXPECT_EQ(PanelCalories(*down), "  101");
}

TEST(PlanningScreen, DeletingItem3Of5ClosesTheGapAndKeepsEditingItem3) {
  auto run = FoodAnalysisRun::Planned(
      {{kAlpha01, 3.5f}, {kBravo01, 3.5f}, {kAlpha02, 3.5f}, {kBravo02, 3.5f}, {kAlpha03, 3.5f}},
      Edit("{Down}{Down}D{Enter}"));
  EXPECT_EQ(ItemAt(*run, 7), ItemRow("ALPHA 01", " 3.5", " 101"));
  EXPECT_EQ(ItemAt(*run, 8), ItemRow("BRAVO 01", " 3.5", " 201"));
  EXPECT_EQ(ItemAt(*run, 9), ItemRow("BRAVO 02", " 3.5", " 201"));
  EXPECT_EQ(ItemAt(*run, 10), ItemRow("ALPHA 03", " 3.5", " 101"));
  EXPECT_EQ(ItemAt(*run, 11), "");
  // Items 4 and 5 move up a row and the current position stays at 3, now BRAVO 02. The total
  // becomes 101 + 201 + 201 + 101 = 604.
  EXPECT_TRUE(Highlighted(*run, 9));
  EXPECT_EQ(run->meal.menu.count, 4);
  EXPECT_EQ(run->meal.totals.Calories(), 604);
  EXPECT_EQ(PanelTitle(*run), "SINGLE");
  EXPECT_EQ(PanelCalories(*run), "  201");
  EXPECT_EQ(Prompt(*run), kEditPrompt);
}

TEST(PlanningScreen, DeletingTheLastItemMakesItem1Current) {
  // The current item is the last one, so after it is deleted there is nothing below it and item 1
  // becomes current. The total becomes 101 + 57 = 158.
  auto run = ThreeItems(Edit("{Up}D{Enter}"));
  EXPECT_EQ(run->meal.menu.count, 2);
  EXPECT_EQ(ItemAt(*run, 9), "");
  EXPECT_TRUE(Highlighted(*run, 7));
  EXPECT_EQ(PanelCalories(*run), "  101");
  EXPECT_EQ(run->meal.totals.Calories(), 158);
}

TEST(PlanningScreen, DeletingTheOnlyItemLeavesAnEmptyMealThatIsNotSaved) {
  auto asked = FoodAnalysisRun::Planned({{kMike03, 2}}, Edit("D{Enter}"));
  EXPECT_EQ(asked->meal.menu.count, 0);
  EXPECT_EQ(ItemAt(*asked, 7), "");
  // With no item left, edit mode ends by itself: the panel returns to the totals, all zero, and
  // MORE FOOD is asked again.
  EXPECT_EQ(PanelTitle(*asked), " TOTAL");
  EXPECT_EQ(PanelCalories(*asked), "    0");
  EXPECT_EQ(asked->meal.totals.Calories(), 0);
  EXPECT_EQ(Prompt(*asked), test::Line({{20, "MORE FOOD (Y/N)?"}}));

  FoodAnalysisRun run;
  // Answering N to MORE FOOD with an empty meal skips EDIT MENU and the save question. No menu
  // file is written and the food file handle is released.
  EXPECT_TRUE(run.Plan({{kMike03, 2}}, Edit("D{Enter}N{Enter}")));  // straight to the main menu
  EXPECT_TRUE(ListMenuFiles(run.folder.path()).empty());
  EXPECT_FALSE(run.ctx.foods);
}

TEST(PlanningScreen, ChangingAnAmountRecomputesEveryRow) {
  for (bool changed : {false, true}) {
    FoodAnalysisRun run;
    run.SetMeal({{kAlpha01, 3.5f}, {kBravo02, 1}, {kMike03, 2}});
    // Stale values that only a recomputation from the food file puts right.
    run.meal.menu.items[2].calories = 999;
    run.meal.menu.items[3].description = "STALE";
    // "C{Enter}" alone only opens the measure and amount fields. The longer script accepts the
    // measure with Enter and types 7 as the new amount.
    run.RunPlanning(Edit(changed ? "C{Enter}{Enter}7{Enter}" : "C{Enter}"));
    if (!changed) {
      // Opening a change without finishing it leaves the stale 999 on screen.
      EXPECT_EQ(ItemAt(run, 8), ItemRow("BRAVO 02", " 1.0", " 999"));
      EXPECT_EQ(Trimmed(TextAt(run.screen(), 23, 43, 37)), "MEAS=              AMT=");
      continue;
    }
    // 101 * 7 / 3.5 = 202. The BRAVO and MIKE rows lose their stale values too, giving 202 + 57 +
    // 172 = 431.
    EXPECT_EQ(ItemAt(run, 7), ItemRow("ALPHA 01", " 7.0", " 202"));
    EXPECT_EQ(ItemAt(run, 8), ItemRow("BRAVO 02", " 1.0", "  57"));
    EXPECT_EQ(ItemAt(run, 9), ItemRow("MIKE 03", " 2.0", " 172"));
    EXPECT_EQ(run.meal.totals.Calories(), 431);
    EXPECT_TRUE(Highlighted(run, 7));
    EXPECT_EQ(PanelCalories(run), "  202");
    EXPECT_EQ(Prompt(run), kEditPrompt);
  }
}

TEST(PlanningScreen, EscInTheAmountKeepsTheOldAmount) {
  // Esc is typed in the amount field, after the measure was accepted.
  auto run = FoodAnalysisRun::Planned({{kAlpha01, 3.5f}}, Edit("C{Enter}{Enter}{Esc}"));
  EXPECT_EQ(run->meal.menu.items[1].amount, 3.5f);
  EXPECT_EQ(Prompt(*run), kEditPrompt);
}

TEST(PlanningScreen, TTogglesBetweenTheItemAndTheTotals) {
  struct Case {
    const char* keys;
    const char* title;
    const char* calories;
    int highlightedRow;
  };
  // "T" shows the totals while the highlight stays on item 1. "t" toggles back, so case does not
  // matter. {Down} after "T" returns to the single item, now item 2 at 57.
  for (const Case& c : {Case{"T", " TOTAL", "  330", 7}, Case{"Tt", "SINGLE", "  101", 7},
                        Case{"T{Down}", "SINGLE", "   57", 8}}) {
    auto run = ThreeItems(Edit(c.keys));
    EXPECT_EQ(PanelTitle(*run), c.title) << c.keys;
    EXPECT_EQ(PanelCalories(*run), c.calories) << c.keys;
    EXPECT_TRUE(Highlighted(*run, c.highlightedRow)) << c.keys;
  }
}

TEST(PlanningScreen, EndThenNoGoesStraightToTheSaveQuestion) {
  // After E, the N answers MORE FOOD. EDIT MENU is not asked again, so the next question is SAVE
  // MENU.
  auto run = FoodAnalysisRun::Planned({{kAlpha01, 3.5f}}, Edit("E{Enter}N{Enter}"));
  EXPECT_EQ(PanelTitle(*run), " TOTAL");
  // Ending edit mode removes the highlight.
  EXPECT_FALSE(Highlighted(*run, 7));
  EXPECT_EQ(Prompt(*run), test::Line({{20, "SAVE MENU (Y/N)?"}}));
  EXPECT_FALSE(run->ctx.foods);  // the save dialogue closed FLFOOD.DAT
}

TEST(PlanningScreen, EscAtEveryQuestionAsksItAgain) {
  FoodAnalysisRun run;
  // MORE FOOD, EDIT MENU, the edit prompt, the measure, MORE FOOD after E, SAVE MENU: each Esc
  // is followed by the answer that question wants.
  EXPECT_TRUE(run.Plan({{kAlpha01, 3.5f}, {kBravo02, 1}},
                       "{Esc}N{Enter}{Esc}Y{Enter}{Esc}C{Enter}{Esc}{Esc}E{Enter}{Esc}N{Enter}"
                       "{Esc}N{Enter}"));
  // The saved file's first line holds the item count and a quoted date. It is followed by one
  // record,amount line per item, each ended by CR LF.
  EXPECT_EQ(run.File("BACKUP.MNU"), "2,\"04-01-1989\"\r\n1,3.5\r\n5,1\r\n");
}

}  // namespace
}  // namespace fl
