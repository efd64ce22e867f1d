#include "meals/planning_screen.h"

#include <string>

#include "console/entry_fields.h"
#include "console/menus.h"
#include "meals/composition_display.h"
#include "meals/food_analysis.h"
#include "meals/meal_prompts.h"
#include "meals/measure_entry.h"
#include "meals/menu_file_dialog.h"

namespace fl {
namespace {

constexpr int kPromptRow = 23;
constexpr int kFirstItemRow = 7;
constexpr char kEditKeys[] = "CDTEcdte";

// What the item prompt ended with: the meal changed (an amount or a deletion) or edit mode ended.
enum class EditEnd { Changed, Ended };

int ItemRowOf(int item) {
  return kFirstItemRow - 1 + item;
}

void BlankPromptRow(Console& con) {
  con.WriteAt(kPromptRow, 1, std::string(80, ' '));
}

void PanelTitle(Console& con, const char* title) {
  con.WriteAt(4, 48, title);
}

// Descriptions are shown as 31 characters, whatever an item without a food holds.
std::string DescriptionField(const std::string& description) {
  std::string text = description.substr(0, kDescriptionLength);
  text.resize(kDescriptionLength, ' ');
  return text;
}

void ShowItemRow(Console& con, const MealItem& item, int row) {
  con.PlaceCursor(row, 33);
  WriteMasked(con, "##.#", item.amount);
  con.PlaceCursor(row, 38);
  WriteMasked(con, "####", item.calories);
}

// The items, after blanking the row below the last one (left over after a deletion).
void ShowItems(Console& con, const MealMenu& menu) {
  con.WriteAt(ItemRowOf(menu.count + 1), 1, std::string(41, ' '));
  for (int i = 1; i <= menu.count; ++i) {
    con.WriteAt(ItemRowOf(i), 1, DescriptionField(menu.items[i].description));
    ShowItemRow(con, menu.items[i], ItemRowOf(i));
  }
}

void ShowTotals(FoodAnalysisContext& ctx) {
  PanelTitle(ctx.con, " TOTAL");
  ShowMealTotals(ctx.meal);
  ShowComposition(ctx.con, ctx.meal.shown);
}

// The current item's own values in the panel.
void ShowCurrentItem(FoodAnalysisContext& ctx) {
  const MealItem& item = ctx.meal.menu.items[ctx.planning.currentItem];
  FoodRecord food = ctx.foods->Read(item.record).value_or(FoodRecord{});
  ComputeItemComposition(food, item.amount, ctx.meal.shown);
  ShowComposition(ctx.con, ctx.meal.shown);
  PanelTitle(ctx.con, "SINGLE");
  ctx.planning.panelShowsTotals = false;
}

// MORE FOOD and EDIT MENU: on row 23 at column 20, Esc asks again; true for Y.
bool AskUntilAnswered(Console& con, const char* question) {
  return AskUntilYesOrNo(con, kPromptRow, 20, question, 36);
}

// The current item (wrapped onto the list) highlighted and its composition shown.
void TakeUpCurrentItem(FoodAnalysisContext& ctx) {
  PlanningState& ps = ctx.planning;
  const MealMenu& menu = ctx.meal.menu;
  if (ps.currentItem < 1) ps.currentItem = menu.count;
  if (ps.currentItem > menu.count) ps.currentItem = 1;
  ps.editEnded = false;
  for (int j = 1; j <= menu.count; ++j) {
    ctx.con.PlaceCursor(ItemRowOf(j), 1);
    if (j == ps.currentItem) {
      ctx.con.WriteHighlighted(DescriptionField(menu.items[j].description));
    } else {
      ctx.con.WriteText(DescriptionField(menu.items[j].description));
    }
  }
  ShowCurrentItem(ctx);
}

void TogglePanel(FoodAnalysisContext& ctx) {
  if (ctx.planning.panelShowsTotals) {
    ShowCurrentItem(ctx);
    return;
  }
  ShowMealTotals(ctx.meal);
  ShowComposition(ctx.con, ctx.meal.shown);
  PanelTitle(ctx.con, " TOTAL");
  ctx.planning.panelShowsTotals = true;
}

// Edit mode on the current item until the meal changes or E ends it.
EditEnd EditItems(FoodAnalysisContext& ctx) {
  Console& con = ctx.con;
  PlanningState& ps = ctx.planning;
  MealMenu& menu = ctx.meal.menu;
  TakeUpCurrentItem(ctx);
  std::string answer;
  for (;;) {
    con.WriteAt(kPromptRow, 39, std::string(41, ' '));
    con.WriteAt(kPromptRow, 1, "CHANGE/DELETE/TOGGLE/END (C/D/T/E)? ");
    ChoiceEntry(con, kPromptRow, 36, kEditKeys, answer, EntryMode::Value);
    const char key = answer.empty() ? '\0' : answer[0];
    switch (key) {
      case 'T':
      case 't':
        TogglePanel(ctx);
        break;
      case 'N':  // the Down key
        ++ps.currentItem;
        TakeUpCurrentItem(ctx);
        break;
      case 'B':  // the Up key
        --ps.currentItem;
        TakeUpCurrentItem(ctx);
        break;
      case 'D':
      case 'd':
        DeleteItem(menu, ps.currentItem);
        return EditEnd::Changed;
      case 'E':
      case 'e':
        ps.editEnded = true;
        return EditEnd::Ended;
      case 'C':
      case 'c': {
        ShowCurrentItem(ctx);
        const float ounces = MeasureEntry(con, kPromptRow, 43, EntryMode::Value);
        if (ounces == kNumberCancelled) break;
        SetItemAmount(menu, ps.currentItem, ounces);
        return EditEnd::Changed;
      }
      default:  // Esc: the prompt again
        break;
    }
  }
}

}  // namespace

FoodAnalysisStep EnterPlanningScreen(FoodAnalysisContext& ctx) {
  Console& con = ctx.con;
  PlanningState& ps = ctx.planning;
  const MealMenu& menu = ctx.meal.menu;
  ps.editEntered = false;
  ps.currentItem = 0;
  SummaryHeader(con, menu.dateText, ctx.entryDate);
  for (;;) {
    ShowItems(con, menu);
    const bool editing = ps.editEntered && !ps.editEnded && menu.count > 0;
    if (!editing) {
      ShowTotals(ctx);
      if (menu.count < kMaxMealItems && AskUntilAnswered(con, "MORE FOOD (Y/N)?"))
        return {CategorySelection};
      if (menu.count == 0 || ps.editEntered) return {SaveMenuDialog};
      if (!AskUntilAnswered(con, "EDIT MENU (Y/N)?   ")) return {SaveMenuDialog};
      ps.editEntered = true;
      ps.currentItem = 1;
      BlankPromptRow(con);
    }
    const EditEnd end = EditItems(ctx);
    if (end == EditEnd::Changed) RecomputeMeal(ctx.meal, *ctx.foods);
    BlankPromptRow(con);
  }
}

}  // namespace fl
