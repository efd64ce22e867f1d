#include "shell/main_menu_items.h"

#include "console/menus.h"
#include "diet/diet_manager.h"
#include "meals/food_analysis.h"
#include "shell/startup.h"
#include "shell/system_date.h"

namespace fl {
namespace {

// Stands in for a main function whose screens are not built yet.
Next NotBuiltYet(App& app) {
  app.con.Normal();
  app.con.ClearScreen();
  app.con.WriteAt(10, 25, "THIS FUNCTION IS NOT BUILT YET.");
  app.con.WriteAt(12, 27, "PRESS ENTER TO CONTINUE.");
  app.con.PlaceCursor(12, 52, true);
  WaitForEnter(app.con);
  return {MainMenuLoop};
}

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

Next EndProgram(App& app) {
  ProgramExit(app.con);
  return {nullptr};
}

}  // namespace

const std::array<MainMenuItem, kMainMenuItemCount> kMainMenuItems = {{
    {"FOOD ANALYSIS AND MEAL PLANNING", {FoodAnalysis}},
    {"SUPPLEMENT FOOD DATA MANAGEMENT", {NotBuiltYet}},
    {"DIETING (REGISTER, UPDATE & LOG)", {DietManager}},
    {"EXIT                            ", {EndProgram}},
}};

}  // namespace fl
