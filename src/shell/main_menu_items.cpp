#include "shell/main_menu_items.h"

#include "console/menus.h"
#include "diet/diet_manager.h"
#include "fooddb/supplement_screen.h"
#include "shell/startup.h"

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
    {"FOOD ANALYSIS AND MEAL PLANNING", {NotBuiltYet}},
    {"SUPPLEMENT FOOD DATA MANAGEMENT", {SupplementManagement}},
    {"DIETING (REGISTER, UPDATE & LOG)", {DietManager}},
    {"EXIT                            ", {EndProgram}},
}};

}  // namespace fl
