#pragma once
// Food analysis and meal planning, main menu item 1: the start with its menu-file question, then
// the cycle of category selection and food list, food acceptance and planning screen, as often
// as the user likes, left only through the save dialogue (or Esc where the meal is empty). The
// screens run as a trampoline over FoodAnalysisContext: each returns the next, so nothing grows
// with the passes through the cycle.
//
// FLFOOD.DAT is opened when the category selection is entered or a menu file has been read and
// is held in the context until the save dialogue or a way back to the main menu closes it.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "console/console.h"
#include "console/trampoline.h"
#include "fooddb/food_browser.h"
#include "fooddb/food_file.h"
#include "fooddb/food_index.h"
#include "meals/composition_display.h"
#include "meals/meal_menu.h"
#include "meals/planning_screen.h"

namespace fl {

struct FoodAnalysisContext {
  FoodAnalysisContext(Console& console, std::filesystem::path workFolder,
                      const CategoryBounds& categoryBounds, BrowseState& browseState,
                      MealState& mealState, HeadingDate heading, std::string todayText)
      : con(console),
        folder(std::move(workFolder)),
        bounds(categoryBounds),
        browse(browseState),
        meal(mealState),
        entryDate(heading),
        today(std::move(todayText)) {}

  Console& con;
  std::filesystem::path folder;  // the working folder: food files and menu files
  const CategoryBounds& bounds;
  BrowseState& browse;
  MealState& meal;
  HeadingDate entryDate;             // the diet manager's entry date, for the summary heading
  std::string today;                 // the system date as "MM-DD-YYYY"
  std::optional<FoodFile> foods;     // FLFOOD.DAT while food analysis holds it open
  std::optional<FoodChoice> chosen;  // the food picked in the food list
  PlanningState planning;
};

using FoodAnalysisStep = Step<FoodAnalysisContext>;

// Runs food analysis from its start until it goes back to the main menu; FLFOOD.DAT is closed
// then. A missing or damaged FLFOOD.DAT throws MissingFile{"FLFOOD.DAT"}.
void RunFoodAnalysis(FoodAnalysisContext& ctx);

// Empties the meal, lists the menu files and, when there are any, asks whether to read one.
FoodAnalysisStep StartFoodAnalysis(FoodAnalysisContext& ctx);

// Opens FLFOOD.DAT and lets the user browse to a food; Esc in the category menu leads to the
// planning screen when the meal has items, else back to the main menu.
FoodAnalysisStep CategorySelection(FoodAnalysisContext& ctx);

}  // namespace fl
