#include "meals/food_analysis.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/entry_fields.h"
#include "console/list_select.h"
#include "console/menus.h"
#include "meals/menu_file.h"
#include "meals/menu_file_dialog.h"
#include "meals/menu_file_list.h"

namespace fl {
namespace {

constexpr int kFirstCategoryRow = 2;  // CategoryPosition of the first category, DAIRY

FoodAnalysisStep BackToMainMenu(FoodAnalysisContext& ctx) {
  ctx.foods.reset();
  return {nullptr};
}

// Closes FLFOOD.DAT if it is open and opens it again; throws MissingFile when it is missing.
void OpenFoods(FoodAnalysisContext& ctx) {
  ctx.foods.reset();
  ctx.foods.emplace(FoodFile::Open(ctx.folder, ctx.bounds));
}

// The acceptance screen for the food chosen in the food list; an accepted food joins the meal.
FoodAnalysisStep AcceptFood(FoodAnalysisContext& ctx) {
  const FoodChoice& choice = *ctx.chosen;
  std::optional<float> ounces = AcceptFoodScreen(ctx.con, choice.food, ctx.meal);
  if (!ounces) return {CategorySelection};
  AppendItem(ctx.meal.menu, MealItem{choice.record, *ounces, DescriptionText(choice.food),
                                     ctx.meal.shown.Calories()});
  return {EnterPlanningScreen};
}

// A menu file was read: its items get their descriptions, calories and totals from the food file.
FoodAnalysisStep PlanReadMenu(FoodAnalysisContext& ctx) {
  OpenFoods(ctx);
  RecomputeMeal(ctx.meal, *ctx.foods);
  return {EnterPlanningScreen};
}

// Reads the listed file into the meal; when it cannot be read, says so from (20, 31): the last
// piece does not fit on row 20 and starts row 21.
bool ReadListedFile(FoodAnalysisContext& ctx, const std::string& listed) {
  const std::filesystem::path file = ctx.folder / std::string(MenuFileName(listed));
  // A record beyond the database (a food of the user's since deleted) is read as an item with a
  // blank description and zero values, which the user can delete on the planning screen.
  if (ReadMenuFile(file, kLastPossibleFoodRecord, ctx.meal.menu)) return true;
  Console& con = ctx.con;
  con.WriteAt(20, 31, "FOOD MENU FILE ");
  con.WriteText("\"");
  con.WriteText(listed);
  con.WriteText("\"");
  con.WriteText(" DOES NOT EXIST            ");
  return false;
}

// With several files: the user picks one from the pages of the list until one can be read.
FoodAnalysisStep ChooseFromList(FoodAnalysisContext& ctx, const std::vector<std::string>& names) {
  for (;;) {
    MenuListPlace place;
    int code = kListMoved;
    while (code != kListEnter) {
      ShowMenuListPage(ctx.con, names, place);
      code = ListSelect(ctx.con, place.position);
      if (code == kListEsc) return BackToMainMenu(ctx);
      if (code != kListEnter) place = SettleMenuListPlace(place, int(names.size()));
    }
    if (ReadListedFile(ctx, names[size_t(place.offset + place.position - 1)]))
      return {PlanReadMenu};
  }
}

// With one file: it is read at once. Trying it again would fail again, so after the message
// the user goes back to the main menu, told to press Enter below the message.
FoodAnalysisStep ReadOnlyFile(FoodAnalysisContext& ctx, const std::string& listed) {
  if (ReadListedFile(ctx, listed)) return {PlanReadMenu};
  ctx.con.WriteAt(22, 31, "PRESS ENTER TO CONTINUE.");
  ctx.con.PlaceCursor(22, 55, true);
  WaitForEnter(ctx.con);
  return BackToMainMenu(ctx);
}

void StartNewMeal(FoodAnalysisContext& ctx) {
  ClearMealTotals(ctx.meal);
  ShowMealTotals(ctx.meal);
  EmptyMeal(ctx.meal.menu);
  ctx.browse.categoryPosition = kFirstCategoryRow;
  ctx.meal.menu.dateText = ctx.today;
}

}  // namespace

FoodAnalysisStep StartFoodAnalysis(FoodAnalysisContext& ctx) {
  StartNewMeal(ctx);
  RemoveStaleMenuTemporaries(ctx.folder);
  const std::vector<std::string> names = ListMenuFiles(ctx.folder);
  if (names.empty()) return {CategorySelection};

  // The list and the question are drawn over the main menu.
  Console& con = ctx.con;
  const int rows = std::min(int(names.size()), kMenuListRows);
  DrawFrame(con, 1, 14, 1, rows + 2);
  ShowMenuListPage(con, names, MenuListPlace{0, names.size() == 1 ? 1 : 0});
  const std::string& answer = AskYesNoAt(con, 16, 31, "READ FOOD MENU FILE (Y/N)?   ", 57);
  if (IsEsc(answer)) return BackToMainMenu(ctx);
  if (IsNo(answer)) return {CategorySelection};
  if (names.size() == 1) return ReadOnlyFile(ctx, names.front());
  return ChooseFromList(ctx, names);
}

FoodAnalysisStep CategorySelection(FoodAnalysisContext& ctx) {
  OpenFoods(ctx);
  BrowseContext browsing{ctx.con, ctx.folder, ctx.bounds, ctx.browse, *ctx.foods};
  ctx.chosen = BrowseFoods(browsing);
  if (ctx.chosen) return {AcceptFood};
  if (ctx.meal.menu.count > 0) return {EnterPlanningScreen};
  return BackToMainMenu(ctx);
}

void RunFoodAnalysis(FoodAnalysisContext& ctx) {
  RunSteps(ctx, FoodAnalysisStep{StartFoodAnalysis});
  ctx.foods.reset();
}

}  // namespace fl
