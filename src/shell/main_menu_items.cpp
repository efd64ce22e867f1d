#include "shell/main_menu_items.h"

#include "console/menus.h"
#include "diet/diet_manager.h"
#include "fooddb/supplement_screen.h"
#include "meals/food_analysis.h"
#include "shell/startup.h"
#include "meals/system_date.h"

namespace fl {
namespace {

// Food analysis and meal planning, drawn over the main menu; its way back closes FLFOOD.DAT.
Next FoodAnalysis(App& app) {
  const CalendarDate& entry = app.diet.entryDate;
  FoodAnalysisContext analysis(app.con, app.folder, app.bounds, app.browse, app.meal,
                               HeadingDate{entry.month, entry.day, entry.year}, SystemDateText());
  RunFoodAnalysis(analysis);
  return {MainMenuLoop};
}

// The diet manager menu opens on its first item and runs until the user leaves it with Esc.
Next DietManager(App& app) {
  app.menuPosition = 1;
  DietContext diet{app.con, app.folder, app.menuPosition, app.diet, app.meal.totals.Calories()};
  RunDietManager(diet);
  return {MainMenuLoop};
}

// The user's own foods: the supplement screen runs until its operation menu is left with Esc.
Next SupplementManagement(App& app) {
  SupplementContext supplement{app.con, app.folder, app.bounds};
  RunSupplementScreen(supplement);
  return {MainMenuLoop};
}

Next EndProgram(App& app) {
  ProgramExit(app.con);
  return {nullptr};
}

}  // namespace

const std::array<MainMenuItem, kMainMenuItemCount> kMainMenuItems = {{
    {"FOOD ANALYSIS AND MEAL PLANNING", {FoodAnalysis}},
    {"SUPPLEMENT FOOD DATA MANAGEMENT", {SupplementManagement}},
    {"DIETING (REGISTER, UPDATE & LOG)", {DietManager}},
    {"EXIT                            ", {EndProgram}},
}};

}  // namespace fl
